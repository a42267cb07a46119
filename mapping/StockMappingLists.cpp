/*
 * Holds the three lists used by the stock code mapping window and the invoice listing. ETA cards
 * and mapping rows come from the target connection, VEGA stock cards from the source connection.
 * Each list is replaced only after its query has opened, so a failing query leaves that list as it
 * was.
 */
#include "mapping/StockMappingLists.h"

#include "db/Query.h"
#include "mapping/MappingStatements.h"
#include "mapping/StockMappingTable.h"
#include "source/SourceStatements.h"

namespace mapping {

StockMappingLists::StockMappingLists(db::Connection& target, db::Connection& source)
    : m_target(target), m_source(source)
{
}

void StockMappingLists::reload(const QString& vegaFirmPrefix, const Log& log)
{
    // The listing's ETA list drops duplicate code and name pairs; the window's lists keep them.
    m_etaCards = db::Query(m_target, sql::etaCardsDistinct()).open();
    log(QStringLiteral("ETA SQL Stok Kartı Sorgulandı."));
    m_mappingRows = db::Query(m_target, sql::stockMappingRows()).open();
    log(QStringLiteral("Stok Grubu Sorgulandı."));
    m_vegaCards = db::Query(m_source, source::sql::vegaStockList(vegaFirmPrefix)).open();
    log(QStringLiteral("VEGA Stok Kartı Sorgulandı. "));
}

bool StockMappingLists::openForWindow(const QString& vegaFirmPrefix, const Log& log)
{
    m_etaCards = db::Query(m_target, sql::etaCardsAll()).open();
    log(QStringLiteral("ETA SQL Stok Kartı Sorgulandı."));
    return readMappingAndVegaRows(vegaFirmPrefix);
}

bool StockMappingLists::refresh(const QString& vegaFirmPrefix)
{
    m_etaCards = db::Query(m_target, sql::etaCardsAll()).open();
    return readMappingAndVegaRows(vegaFirmPrefix);
}

bool StockMappingLists::readMappingAndVegaRows(const QString& vegaFirmPrefix)
{
    const bool found = StockMappingTable(m_target).exists();
    // A missing table gives an empty list rather than a failing query, and the VEGA cards are
    // still read.
    m_mappingRows = found ? db::Query(m_target, sql::stockMappingRows()).open() : db::RowSet();
    m_vegaCards = db::Query(m_source, source::sql::vegaStockList(vegaFirmPrefix)).open();
    return found;
}

void StockMappingLists::reloadMappingRows()
{
    m_mappingRows = db::Query(m_target, sql::stockMappingRows()).open();
}

} // namespace mapping
