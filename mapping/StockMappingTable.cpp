/*
 * Wraps the stock code mapping table KRV_VEGASTKGRUP on the ETA connection. It creates and fills
 * the table from VEGA's stock cards, backs it up and drops it, restores it, edits single rows and
 * checks an ETA code against ETA's cards. Inserts and updates bind the row before a transaction
 * opens. Inside the transaction they check that the table exists and that no other row has the
 * same VEGA code, and they commit only after the write.
 */
#include "mapping/StockMappingTable.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace mapping {

namespace {

void bindRow(db::Query& query, const StockMappingRow& row)
{
    // A VEGA code that is blank after trimming is refused before anything is bound; the other
    // fields, including an empty type, are bound as given.
    if (row.vegaCode.trimmed().isEmpty())
        throw db::ValidationError(QStringLiteral("VEGA STOK seçilmeden satır kaydedilemez."));
    query.bindText(QStringLiteral("pBKod"), row.vegaCode)
        .bindText(QStringLiteral("pEKod"), row.etaCode)
        .bindText(QStringLiteral("pAcik"), row.description)
        .bindText(QStringLiteral("pTip"), row.type)
        .bindDouble(QStringLiteral("pCarp"), row.multiplier);
}

void createFromDefinition(db::Connection& eta)
{
    db::Query(eta, sql::createStockMapping()).execute();
    db::Query(eta, sql::indexStockMapping()).execute();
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
    // Column positions are looked up once, before the transaction, and the loop reads each row by
    // index.
    const int code = vegaStocks.requireColumn(QStringLiteral("CODE"));
    const int name = vegaStocks.requireColumn(QStringLiteral("NAME"));
    db::Transaction transaction(m_eta);
    createFromDefinition(m_eta);
    db::Query fill(m_eta, sql::fillStockMapping());
    // Each row binds the same prepared statement again; TIP is fixed to 'S' in the statement and
    // Carp takes its column default. An empty rowset creates the table with no rows and returns 0.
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
    // The old backup is dropped first because backupStockMapping creates KRV2_VEGASTKGRUP with
    // SELECT INTO, which needs the name free.
    db::Query(m_eta, sql::dropStockMappingBackup()).execute();
    db::Query(m_eta, sql::backupStockMapping()).execute();
    db::Query(m_eta, sql::dropStockMapping()).execute();
    transaction.commit();
    return DropOutcome::Dropped;
}

RestoreOutcome StockMappingTable::restoreFromBackup()
{
    return restoreMasterTable(m_eta, sql::MasterTable::StockMapping, sql::MasterTable::StockMappingBackup,
                              {sql::createStockMapping(), sql::indexStockMapping(), sql::restoreStockMapping(),
                               sql::dropStockMappingBackup()});
}

void StockMappingTable::refuseSecondRow(const StockMappingRow& row, qint32 id) const
{
    db::Query other(m_eta, sql::otherStockMappingRow());
    other.bindText(QStringLiteral("pBKod"), row.vegaCode).bindInt(QStringLiteral("pId"), id);
    if (!other.open().isEmpty()) {
        throw db::ValidationError(QStringLiteral("VEGA STOK '%1' için zaten bir eşleme satırı var. Aktarım yalnız "
                                                 "ilk satırı kullanır; ikinci satır kaydedilmedi.")
                                      .arg(row.vegaCode));
    }
}

qint32 StockMappingTable::insert(const StockMappingRow& row)
{
    db::Query insert(m_eta, sql::insertStockMappingRow());
    bindRow(insert, row);
    db::Transaction transaction(m_eta);
    requireMasterTable(m_eta, sql::MasterTable::StockMapping);
    // Id -1 matches no row, since IDENTITY(1,1) starts at 1, so every row with this VEGA code
    // counts as a second one.
    refuseSecondRow(row, -1);
    const qint32 id = insertAndReadId(insert);
    transaction.commit();
    return id;
}

void StockMappingTable::update(qint32 id, const StockMappingRow& row)
{
    db::Query update(m_eta, sql::updateStockMappingRow());
    bindRow(update, row);
    update.bindInt(QStringLiteral("pId"), id);
    db::Transaction transaction(m_eta);
    requireMasterTable(m_eta, sql::MasterTable::StockMapping);
    // The row's own id is excluded, so saving row 5 unchanged passes, while another row 8 with the
    // same VEGA code makes the save fail.
    refuseSecondRow(row, id);
    changeOneRow(update);
    transaction.commit();
}

void StockMappingTable::remove(qint32 id)
{
    requireMasterTable(m_eta, sql::MasterTable::StockMapping);
    db::Query remove(m_eta, sql::deleteStockMappingRow());
    remove.bindInt(QStringLiteral("pId"), id);
    changeOneRow(remove);
}

QString StockMappingTable::cardWarning(const StockMappingRow& row) const
{
    if (row.etaCode.isEmpty())
        return {};
    // Only "H" picks the service cards; "S", an empty type or any other value is checked against
    // the stock cards, e.g. type "S" with code "A1" queries STKKART.
    const bool service = row.type == QLatin1String("H");
    db::Query card(m_eta, service ? sql::serviceCardByCode() : sql::stockCardByCode());
    if (!card.bindText(QStringLiteral("pKod"), row.etaCode).open().isEmpty())
        return {};
    return QStringLiteral("ETA STOK '%1' hiçbir %2 kartının kodu değil. Satır kaydedildi; bu eşlemeyle aktarılan "
                          "fatura satırları ETA kartı olmadan yazılır.")
        .arg(row.etaCode, service ? QStringLiteral("hizmet") : QStringLiteral("stok"));
}

} // namespace mapping
