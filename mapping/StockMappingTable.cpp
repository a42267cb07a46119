#include "mapping/StockMappingTable.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <stdexcept>

namespace mapping {

namespace {

void bindRow(db::Query& query, const StockMappingRow& row)
{
    if (row.vegaCode.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("VEGA STOK seçilmeden satır kaydedilemez.").toStdString());
    query.bindText(QStringLiteral("pBKod"), row.vegaCode)
        .bindText(QStringLiteral("pEKod"), row.etaCode)
        .bindText(QStringLiteral("pAcik"), row.description)
        .bindText(QStringLiteral("pTip"), row.type)
        .bindDouble(QStringLiteral("pCarp"), row.multiplier);
}

} // namespace

StockMappingTable::StockMappingTable(db::Connection& eta) : m_eta(eta) {}

bool StockMappingTable::exists() const
{
    return masterTableExists(m_eta, sql::MasterTable::StockMapping);
}

db::RowSet StockMappingTable::rows() const
{
    return db::Query(m_eta, sql::stockMappingRows()).open();
}

int StockMappingTable::createAndFill(const db::RowSet& vegaStocks)
{
    const int code = vegaStocks.requireColumn(QStringLiteral("CODE"));
    const int name = vegaStocks.requireColumn(QStringLiteral("NAME"));
    db::Transaction transaction(m_eta);
    db::Query(m_eta, sql::createStockMapping()).execute();
    db::Query fill(m_eta, sql::fillStockMapping());
    for (int i = 0; i < vegaStocks.rowCount(); ++i) {
        fill.bindText(QStringLiteral("bKod"), vegaStocks.value(i, code).toString())
            .bindText(QStringLiteral("eKod"), QString())
            .bindText(QStringLiteral("bAcik"), vegaStocks.value(i, name).toString())
            .execute();
    }
    transaction.commit();
    return vegaStocks.rowCount();
}

DropOutcome StockMappingTable::backupAndDrop()
{
    db::Transaction transaction(m_eta);
    if (!exists())
        return DropOutcome::TableMissing;
    db::Query(m_eta, sql::dropStockMappingBackup()).execute();
    db::Query(m_eta, sql::backupStockMapping()).execute();
    db::Query(m_eta, sql::dropStockMapping()).execute();
    transaction.commit();
    return DropOutcome::Dropped;
}

qint32 StockMappingTable::insert(const StockMappingRow& row)
{
    db::Query insert(m_eta, sql::insertStockMappingRow());
    bindRow(insert, row);
    return insertAndReadId(insert);
}

void StockMappingTable::update(qint32 id, const StockMappingRow& row)
{
    db::Query update(m_eta, sql::updateStockMappingRow());
    bindRow(update, row);
    update.bindInt(QStringLiteral("pId"), id);
    changeOneRow(update);
}

void StockMappingTable::remove(qint32 id)
{
    db::Query remove(m_eta, sql::deleteStockMappingRow());
    remove.bindInt(QStringLiteral("pId"), id);
    changeOneRow(remove);
}

} // namespace mapping
