#pragma once

#include "mapping/MappingStatements.h"

#include <QString>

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

bool masterTableExists(db::Connection& eta, sql::MasterTable table);

// Runs a prepared insert and returns the row number the server gave the new row.
qint32 insertAndReadId(db::Query& insert);

// Runs an update or delete of one row by its row number; a row that is gone (another operator
// deleted it) is an error, so that an edit is never reported saved when it was not.
void changeOneRow(db::Query& change);

} // namespace mapping
