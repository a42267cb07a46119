#pragma once

#include "db/RowSet.h"
#include "mapping/MasterTables.h"

#include <QString>

namespace db {
class Connection;
}

namespace mapping {

// One row of KRV_VEGAMUHGRUP: the text looked for in a VEGA invoice's withholding field and the
// ETA accounting code its lines get.
struct AccountingGroupRow
{
    QString vegaCode;    // VEGA_KOD
    QString accountCode; // MUH_KOD
};

// The accounting group table in ETA's master database, over the ETA connection. Writes to a missing
// table are refused with a message that says how to make it.
class AccountingGroupTable
{
public:
    explicit AccountingGroupTable(db::Connection& eta);

    bool exists() const;
    // The rows as the transfer reads them (qMuhGrup).
    db::RowSet rows() const;

    // Creates the table with its initial row "299" / "600 01 699", as one unit.
    void create();
    // Copies the live table to the backup and drops it, as one unit. The backup is never replaced:
    // while it exists, or while the live table is missing, nothing happens.
    DropOutcome backupAndDrop();
    // Makes the live table again from the backup, its rows in their order, and drops the backup.
    RestoreOutcome restoreFromBackup();

    qint32 insert(const AccountingGroupRow& row);
    void update(qint32 id, const AccountingGroupRow& row);
    void remove(qint32 id);

private:
    db::Connection& m_eta;
};

} // namespace mapping
