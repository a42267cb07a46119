#pragma once

#include "transfer/InvoiceOutcome.h"
#include "transfer/TransferContext.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
class RowSet;
} // namespace db

namespace transfer {

struct TransferSettings
{
    QString firmPrefix;   // VEGA firm prefix, F0101
    QString periodPrefix; // VEGA period prefix, D01
    QString accountant;   // written as preparer, controller and approver of every header
    QDate today = QDate::currentDate();
    // A preview: every booking computed as a run would, nothing written to either database.
    bool dryRun = false;
    // An invoice with a line without an ETA card, or without lines, is held back instead of booked
    // with a warning ([Aktarim] EslesmesizSatir=Aktarma).
    bool holdUnmatchedLines = false;
};

// What a run reports while it goes: the main window shows it, the command line prints it.
class TransferObserver
{
public:
    virtual ~TransferObserver() = default;
    virtual void log(const QString& line) = 0;
    // Before each row: the list row reached, and its place among the rows the run visits (1-based).
    virtual void invoiceReached(int row, int position, int count)
    {
        Q_UNUSED(row);
        Q_UNUSED(position);
        Q_UNUSED(count);
    }
    // Just before a booked invoice's ETA commit, with its numbers. What this throws rolls the invoice back
    // and stops the run.
    virtual void invoiceCommitting(const InvoiceOutcome& outcome) { Q_UNUSED(outcome); }
    // After each invoice examined; for a booked one after both commits. What this throws stops the run.
    virtual void invoiceDone(const InvoiceOutcome& outcome) { Q_UNUSED(outcome); }
};

// Books listed VEGA invoices into ETA. Each invoice is booked whole in one ETA transaction and flagged
// in VEGA in a transaction committed after it, or not at all. What is wrong with one invoice's own data
// skips it with a log line; a database failure ends the run with the error (thrown).
class TransferEngine
{
public:
    TransferEngine(db::Connection& eta, db::Connection& vega);

    const TransferContext& context() const { return m_context; }

    // Walks the invoice list (the listing's rows) from startRow to its end.
    void run(const db::RowSet& invoices, int startRow, const TransferSettings& settings, TransferObserver& observer);

    static QString summaryLine(const TransferContext& context);
    static QString summaryMessage(const TransferContext& context);
    static QString doneLine();

private:
    db::Connection& m_eta;
    db::Connection& m_vega;
    TransferContext m_context;
};

} // namespace transfer
