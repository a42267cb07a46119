#include "browse/CustomerSearch.h"

#include "browse/BrowseStatements.h"
#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

namespace {

std::optional<db::RowSet> search(db::Connection& eta, const QString& statement, const QString& parameter,
                                 const QString& text)
{
    if (text.size() < CustomerSearch::kMinimumLength)
        return std::nullopt;
    db::Query query(eta, statement);
    query.bindText(parameter, startsWithPattern(text));
    return query.open();
}

} // namespace

std::optional<db::RowSet> CustomerSearch::byCode(const QString& text) const
{
    return search(m_eta, sql::customersByCode(), QStringLiteral("pKod"), text);
}

std::optional<db::RowSet> CustomerSearch::byTitle(const QString& text) const
{
    return search(m_eta, sql::customersByTitle(), QStringLiteral("pUnvan"), turkishUpper(text));
}

db::RowSet CustomerSearch::transactions(const QString& customerCode) const
{
    db::Query query(m_eta, sql::customerTransactions());
    query.bindText(QStringLiteral("pCarKod"), customerCode);
    return query.open();
}

} // namespace browse
