/*
 * Runs the customer searches and the ledger query for one account. Both searches go through
 * search(), which rejects short texts and binds a starts-with pattern. transactions() reads the
 * newest entries and the whole balance with two separate statements and hands both to
 * LedgerBalance.
 */
#include "browse/CustomerSearch.h"

#include "browse/BrowseStatements.h"
#include "browse/LedgerBalance.h"
#include "browse/SearchText.h"
#include "db/Query.h"

namespace browse {

namespace {

std::optional<db::RowSet> search(db::Connection& eta, const QString& statement, const QString& parameter,
                                 const QString& text)
{
    // Returns nullopt instead of an empty set, so the caller can tell "too short" from "no match".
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
    // The text is upper-cased first, so both the length test and the pattern use the upper-cased
    // form.
    return search(m_eta, sql::customersByTitle(), QStringLiteral("pUnvan"), turkishUpper(text));
}

db::RowSet CustomerSearch::transactions(const QString& customerCode) const
{
    db::Query movements(m_eta, sql::customerTransactions());
    movements.bindText(QStringLiteral("pCarKod"), customerCode);
    const db::RowSet newest = movements.open();
    db::Query balance(m_eta, sql::customerLedgerBalance());
    balance.bindText(QStringLiteral("pCarKod"), customerCode);
    const db::RowSet total = balance.open();
    // No balance row counts as a balance of 0.
    const double balanceNow = total.isEmpty() ? 0.0 : total.row(0).number(LedgerBalance::kBalance);
    // The sum over all entries is the balance after the newest entry, the starting point for
    // walking back through the newest 100.
    return LedgerBalance::withRunningBalance(newest, balanceNow);
}

} // namespace browse
