#pragma once

#include <QString>

namespace db {
class RowSet;
}

namespace transfer {

// Where a run over the listed invoices starts. The focused row of the invoice grid would be it, but
// a row focused only to look at its lines must not silently leave the invoices above it out: when a
// run from there would skip any, the operator is asked first.
class RunStart
{
public:
    static RunStart of(const db::RowSet& invoices, int focusedRow);

    // Invoices above the focused row that a run from there would leave out: not flagged in VEGA,
    // and not listed again further down.
    int skipped() const { return m_skipped; }
    bool needsQuestion() const { return m_skipped > 0; }
    QString question() const;
    // The row a run from the focused row starts at; without a question to ask, the first.
    int focusedRow() const { return needsQuestion() ? m_focusedRow : 0; }

private:
    int m_focusedRow = 0;
    int m_skipped = 0;
};

} // namespace transfer
