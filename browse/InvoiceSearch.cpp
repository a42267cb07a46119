/*
 * Keeps the last criteria (m_searched, the combinator and both upper-cased texts) so that reopen()
 * and page() can rebuild the same statement later. setCriteria or search() must run once before
 * page() or reopen() leave the newest-invoices statement. An empty text removes its LIKE test from
 * the statement through the bool arguments.
 */
#include "browse/InvoiceSearch.h"

#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

db::RowSet InvoiceSearch::reopen() const
{
    if (!m_searched)
        return db::Query(m_eta, sql::latestInvoices()).open();
    db::Query query(m_eta, sql::invoiceSearch(!m_codeText.isEmpty(), m_combinator, !m_titleText.isEmpty()));
    // Both patterns are bound whether or not their criterion appears in the statement.
    query.bindText(QStringLiteral("pKod"), containsPattern(m_codeText))
        .bindText(QStringLiteral("pUnvan"), containsPattern(m_titleText));
    return query.open();
}

db::RowSet InvoiceSearch::search(const QString& codeText, sql::Combinator combinator, const QString& titleText)
{
    setCriteria(codeText, combinator, titleText);
    return reopen();
}

void InvoiceSearch::setCriteria(const QString& codeText, sql::Combinator combinator, const QString& titleText)
{
    m_searched = true;
    m_combinator = combinator;
    // Upper-cased once here, so every later page uses the same text.
    m_codeText = turkishUpper(codeText);
    m_titleText = turkishUpper(titleText);
}

db::RowSet InvoiceSearch::page(int offset, int count) const
{
    if (!m_searched) {
        // The take is clipped so the pages never pass the newest 100: offset 80 and count 50 read
        // 20 rows, and offset 100 or more reads nothing.
        const int take = qMin(count, kLatestRows - offset);
        if (take <= 0)
            return {};
        db::Query query(m_eta, sql::latestInvoicesPage());
        query.bindInt(QStringLiteral("pSkip"), offset).bindInt(QStringLiteral("pTake"), take);
        return query.open();
    }
    db::Query query(m_eta, sql::invoiceSearchPage(!m_codeText.isEmpty(), m_combinator, !m_titleText.isEmpty()));
    query.bindText(QStringLiteral("pKod"), containsPattern(m_codeText))
        .bindText(QStringLiteral("pUnvan"), containsPattern(m_titleText))
        .bindInt(QStringLiteral("pSkip"), offset)
        .bindInt(QStringLiteral("pTake"), count);
    return query.open();
}

db::RowSet InvoiceSearch::lines(int referenceNumber) const
{
    db::Query query(m_eta, sql::invoiceLines());
    query.bindInt(QStringLiteral("pRefNo"), referenceNumber);
    return query.open();
}

} // namespace browse
