/*
 * Holds the statement built from the last stock criteria, together with its two LIKE patterns, and
 * runs it one page at a time. setCriteria must come before page; until then page returns no rows.
 * prices and setNote each run a statement of their own.
 */
#include "browse/StockSearch.h"

#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

void StockSearch::setCriteria(const StockCriteria& criteria)
{
    // An empty text is no criterion, so its field is left out of the statement.
    m_statement =
        sql::stockSearchPage(criteria.firstText.isEmpty() ? QString() : criteria.firstField, criteria.combinator,
                             criteria.secondText.isEmpty() ? QString() : criteria.secondField);
    // Both patterns are stored even for an empty text, and page binds both of them each time it
    // runs.
    m_firstPattern = containsPattern(turkishUpper(criteria.firstText));
    m_secondPattern = containsPattern(turkishUpper(criteria.secondText));
}

db::RowSet StockSearch::page(int offset, int count) const
{
    // With no statement, whether because setCriteria was never called or because it produced none,
    // no rows are read.
    if (!hasCriteria())
        return {};
    db::Query query(m_eta, m_statement);
    // offset and count are passed straight to the statement as the rows to skip and the rows to
    // take.
    query.bindText(QStringLiteral("pText1"), m_firstPattern)
        .bindText(QStringLiteral("pText2"), m_secondPattern)
        .bindInt(QStringLiteral("pSkip"), offset)
        .bindInt(QStringLiteral("pTake"), count);
    return query.open();
}

db::RowSet StockSearch::prices(const QString& stockCode, int priceNumber) const
{
    db::Query query(m_eta, sql::prices());
    query.bindText(QStringLiteral("STKKOD"), stockCode).bindInt(QStringLiteral("pFiyatNo"), priceNumber);
    return query.open();
}

void StockSearch::setNote(const QString& stockCode, const QString& note) const
{
    db::Query query(m_eta, sql::updateStockNote());
    query.bindText(QStringLiteral("pAcik5"), note).bindText(QStringLiteral("pStkKod"), stockCode);
    // execute runs the update without reading any rows back.
    query.execute();
}

} // namespace browse
