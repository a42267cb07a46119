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

// The stock code mapping table in ETA's master database, over the ETA connection. Writes to a
// missing table are refused with a message that says how to make it.
class StockMappingTable
{
public:
    explicit StockMappingTable(db::Connection& eta);

    bool exists() const;
    db::RowSet rows() const;

    // Creates the table from the program's definition and adds one row per VEGA stock card (columns
    // CODE and NAME) as one unit: a failure leaves no table and no rows behind. Returns the number of
    // rows added.
    int createAndFill(const db::RowSet& vegaStocks);
    // Replaces the backup with a copy of the live table and drops the live table, as one unit.
    // Without a live table nothing happens, so that the last backup is never lost.
    DropOutcome backupAndDrop();
    // Makes the live table again from the backup, its rows in their order, and drops the backup.
    RestoreOutcome restoreFromBackup();

    // A VEGA code has at most one row: the transfer would only ever use the first. A second one is
    // refused (db::ValidationError).
    qint32 insert(const StockMappingRow& row);
    void update(qint32 id, const StockMappingRow& row);
    void remove(qint32 id);

    // Empty when the row's ETA code is empty or names a card of its type (a service card for "H", a
    // stock card otherwise); else a warning that says so.
    QString cardWarning(const StockMappingRow& row) const;

private:
    void refuseSecondRow(const StockMappingRow& row, qint32 id) const;

    db::Connection& m_eta;
};

} // namespace mapping
