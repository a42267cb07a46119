/*
 * Shared helpers for the program's master tables. They cover an existence test that reads
 * OBJECT_ID, the missing-table message and the check that throws it, and the restore of a live
 * table from its backup. They also include checks that make a single-row insert, update or delete
 * report failure. AccountingGroupTable and StockMappingTable call them on their ETA connection.
 */
#include "mapping/MasterTables.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace mapping {

bool masterTableExists(db::Connection& eta, sql::MasterTable table)
{
    // The query always yields one row, so row(0) is read without a count check; its ObjectId is
    // NULL only when the table is missing.
    return !db::Query(eta, sql::masterTableExists(table)).open().row(0).isNull(QStringLiteral("ObjectId"));
}

QString missingTableMessage(sql::MasterTable table)
{
    // Any table other than StockMapping is paired with AccountingGroupsBackup, e.g.
    // AccountingGroups gives KRV_VEGAMUHGRUP and KRV2_VEGAMUHGRUP.
    return QStringLiteral("%1 Tablosu bulunamadı. \"Aktar\" ile oluşturabilir ya da varsa son yedeğinden (%2) "
                          "\"Yedekten Geri Yükle\" ile geri alabilirsiniz.")
        .arg(sql::masterTableName(table),
             sql::masterTableName(table == sql::MasterTable::StockMapping ? sql::MasterTable::StockMappingBackup
                                                                          : sql::MasterTable::AccountingGroupsBackup));
}

void requireMasterTable(db::Connection& eta, sql::MasterTable table)
{
    if (!masterTableExists(eta, table))
        throw db::ValidationError(missingTableMessage(table));
}

RestoreOutcome restoreMasterTable(db::Connection& eta, sql::MasterTable live, sql::MasterTable backup,
                                  const QStringList& statements)
{
    db::Transaction transaction(eta);
    if (masterTableExists(eta, live))
        return RestoreOutcome::TableExists;
    if (!masterTableExists(eta, backup))
        return RestoreOutcome::BackupMissing;
    for (const QString& statement : statements)
        db::Query(eta, statement).execute();
    transaction.commit();
    return RestoreOutcome::Restored;
}

qint32 insertAndReadId(db::Query& insert)
{
    // The insert is run with open, not execute, because the OUTPUT clause returns the new Id as a
    // result row; anything but one row is an error.
    const db::RowSet inserted = insert.open();
    if (inserted.rowCount() != 1)
        throw db::ValidationError(QStringLiteral("Eklenen satırın numarası okunamadı."));
    return inserted.row(0).integer(QStringLiteral("Id"));
}

void changeOneRow(db::Query& change)
{
    if (change.execute() == 0) {
        throw db::ValidationError(
            QStringLiteral("Satır tabloda bulunamadı; başka bir kullanıcı silmiş olabilir. Pencereyi kapatıp "
                           "yeniden açın."));
    }
}

} // namespace mapping
