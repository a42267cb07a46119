#include "mapping/StockMappingLists.h"

#include "db/Query.h"
#include "mapping/MappingStatements.h"
#include "source/SourceStatements.h"

namespace mapping {

StockMappingLists::StockMappingLists(db::Connection& target, db::Connection& source)
    : m_target(target), m_source(source)
{
}

void StockMappingLists::reload(const QString& vegaFirmPrefix, const Log& log)
{
    m_qETASTK = db::Query(m_target, sql::etaCardsDistinct()).open();
    log(QStringLiteral("ETA SQL Stok Kartı Sorgulandı."));
    m_qStokSet1 = db::Query(m_target, sql::stockMappingRows()).open();
    log(QStringLiteral("Stok Grubu Sorgulandı."));
    m_qBXSTOK = db::Query(m_source, source::sql::vegaStockList(vegaFirmPrefix)).open();
    log(QStringLiteral("VEGA Stok Kartı Sorgulandı. "));
}

} // namespace mapping
