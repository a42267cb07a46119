#pragma once

#include "db/RowSet.h"
#include "mapping/MasterTables.h"

#include <QString>

namespace db {
class Connection;
}

namespace mapping {

// One row of KRV_VEGASTKGRUP as the operator edits it.
struct StockMappingRow
{
    QString vegaCode;      // B_KOD
    QString etaCode;       // E_KOD
    QString description;   // ACIKLAMA
    QString type;          // TIP: "S", "H" or empty
    double multiplier = 0; // Carp
};

// The stock code mapping table in ETA's master database, over the ETA connection.
class StockMappingTable
{
public:
    explicit StockMappingTable(db::Connection& eta);

    bool exists() const;
    db::RowSet rows() const;

    // Creates the table and adds one row per VEGA stock card (columns CODE and NAME) as one unit:
    // a failure leaves no table and no rows behind. Returns the number of rows added.
    int createAndFill(const db::RowSet& vegaStocks);
    // Replaces the backup with a copy of the live table and drops the live table, as one unit.
    // Without a live table nothing happens, so that the last backup is never lost.
    DropOutcome backupAndDrop();

    qint32 insert(const StockMappingRow& row);
    void update(qint32 id, const StockMappingRow& row);
    void remove(qint32 id);

private:
    db::Connection& m_eta;
};

} // namespace mapping
