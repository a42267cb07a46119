#include "browse/InvoiceSearch.h"

#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

db::RowSet InvoiceSearch::reopen() const
{
    if (!m_searched)
        return db::Query(m_eta, sql::latestInvoices()).open();
    db::Query query(m_eta, sql::invoiceSearch(!m_codeText.isEmpty(), m_combinator, !m_titleText.isEmpty()));
    query.bindText(QStringLiteral("pKod"), containsPattern(m_codeText))
        .bindText(QStringLiteral("pUnvan"), containsPattern(m_titleText));
    return query.open();
}

db::RowSet InvoiceSearch::search(const QString& codeText, sql::Combinator combinator, const QString& titleText)
{
    m_searched = true;
    m_combinator = combinator;
    m_codeText = turkishUpper(codeText);
    m_titleText = turkishUpper(titleText);
    return reopen();
}

db::RowSet InvoiceSearch::lines(int referenceNumber) const
{
    db::Query query(m_eta, sql::invoiceLines());
    query.bindInt(QStringLiteral("pRefNo"), referenceNumber);
    return query.open();
}

} // namespace browse
