#pragma once

#include "browse/BrowseStatements.h"
#include "db/RowSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace browse {

// The two criteria of the stock search, as the search bar shows them.
struct StockCriteria
{
    QString firstText;
    QString firstField = QStringLiteral("STKCINSI");
    sql::Combinator combinator = sql::Combinator::Or;
    QString secondText;
    QString secondField = QStringLiteral("STKOZKOD1");
};

// Stock cards with their first barcode, matched by two criteria; the prices of one card; and
// the one field of a card the operator may change. The search has no row cap, so its rows are
// read a page at a time.
class StockSearch
{
public:
    static constexpr int kPriceNumbers = 10;

    explicit StockSearch(db::Connection& eta) : m_eta(eta) {}

    // Takes the criteria for the pages that follow; a field outside the drop-downs' lists is refused.
    void setCriteria(const StockCriteria& criteria);
    bool hasCriteria() const { return !m_statement.isEmpty(); }
    db::RowSet page(int offset, int count) const;

    // Price number priceNumber of the card, with the name of its price type.
    db::RowSet prices(const QString& stockCode, int priceNumber) const;
    void setNote(const QString& stockCode, const QString& note) const;

private:
    db::Connection& m_eta;
    QString m_statement;
    QString m_firstPattern;
    QString m_secondPattern;
};

} // namespace browse
