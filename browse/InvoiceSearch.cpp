#include "browse/InvoiceSearch.h"

#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

db::RowSet InvoiceSearch::reopen() const
{
    if (!m_searched)
        return db::Query(m_eta, sql::latestInvoices()).open();
    db::Query query(m_eta, sql::invoiceSearch(m_combinator));
    query.bindText(QStringLiteral("pKod"), m_codePattern).bindText(QStringLiteral("pUnvan"), m_titlePattern);
    return query.open();
}

db::RowSet InvoiceSearch::search(const QString& codeText, sql::Combinator combinator, const QString& titleText)
{
    m_searched = true;
    m_combinator = combinator;
    m_codePattern = containsPattern(turkishUpper(codeText));
    m_titlePattern = containsPattern(turkishUpper(titleText));
    return reopen();
}

db::RowSet InvoiceSearch::lines(int referenceNumber) const
{
    db::Query query(m_eta, sql::invoiceLines());
    query.bindInt(QStringLiteral("pRefNo"), referenceNumber);
    return query.open();
}

} // namespace browse
