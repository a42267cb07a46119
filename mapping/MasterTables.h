#pragma once

#include "mapping/MappingStatements.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Query;
} // namespace db

namespace mapping {

// What a "Drop" did: backed up and dropped the table, or nothing because the live table is missing
// or (for the accounting groups, whose backup is never replaced) because the backup already exists.
enum class DropOutcome
{
    Dropped,
    TableMissing,
    BackupExists
};

// What "Yedekten Geri Yükle" did: the live table made again from the backup's rows (the backup is
// used up), or nothing because the live table is there or there is no backup.
enum class RestoreOutcome
{
    Restored,
    TableExists,
    BackupMissing
};

bool masterTableExists(db::Connection& eta, sql::MasterTable table);

// What the operator is told when a live mapping table is missing: that it is, and how to make it.
QString missingTableMessage(sql::MasterTable table);
// Throws db::ValidationError with that message when the live table is missing.
void requireMasterTable(db::Connection& eta, sql::MasterTable table);

// Makes the live table again from its backup, as one unit: while the live table exists, or without a
// backup, nothing happens. The statements make the table from the program's definition, copy the
// backup's rows into it in their order and drop the backup.
RestoreOutcome restoreMasterTable(db::Connection& eta, sql::MasterTable live, sql::MasterTable backup,
                                  const QStringList& statements);

// Runs a prepared insert that returns the new row's number as Id, and gives that number.
qint32 insertAndReadId(db::Query& insert);

// Runs an update or delete of one row by its row number; a row that is gone (another operator
// deleted it) is an error, so that an edit is never reported saved when it was not.
void changeOneRow(db::Query& change);

} // namespace mapping
