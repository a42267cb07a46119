#pragma once

#include "browse/BrowseStatements.h"
#include "db/RowSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace browse {

// ETA invoice headers: the latest ones, or those found by customer code and title; and the lines
// of one invoice. The last search is kept, so that reopening repeats it. A search has no row cap,
// so a window reads its rows a page at a time.
class InvoiceSearch
{
public:
    static constexpr int kLatestRows = 100;

    explicit InvoiceSearch(db::Connection& eta) : m_eta(eta) {}

    // Takes the criteria for the pages that follow, as search() does, without reading.
    void setCriteria(const QString& codeText, sql::Combinator combinator, const QString& titleText);
    // Rows offset .. offset + count - 1 of the current statement (never beyond the newest 100
    // before the first search).
    db::RowSet page(int offset, int count) const;

    // Runs the current statement again: the 100 newest invoices until the first search, then the
    // last search.
    db::RowSet reopen() const;
    // Invoices whose code and/or title contain the texts (upper-cased), by date and reference. An
    // empty text is no criterion: with both empty, every invoice is listed.
    db::RowSet search(const QString& codeText, sql::Combinator combinator, const QString& titleText);
    db::RowSet lines(int referenceNumber) const;

private:
    db::Connection& m_eta;
    bool m_searched = false;
    sql::Combinator m_combinator = sql::Combinator::And;
    // Upper-cased; an empty one is not a criterion.
    QString m_codeText;
    QString m_titleText;
};

} // namespace browse
