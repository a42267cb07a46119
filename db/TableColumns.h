#pragma once

#include "db/DeclaredColumn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The columns of TABLE in their order, from the database's own catalogue (PRAGMA table_info on
// SQLite, INFORMATION_SCHEMA on SQL Server). TABLE is a plain name, or ETA_MASTERV8.dbo.NAME for a
// table of ETA's master database. An unknown table has no columns.
QList<DeclaredColumn> declaredColumns(Connection& connection, const QString& table);
// The widths of TABLE's text columns by column name in upper case; columns without a limit are left out.
QHash<QString, int> columnWidths(Connection& connection, const QString& table);

// The same for several tables of the connection's own database (plain names), read in one statement:
// by table name, then column name, both in upper case.
QHash<QString, QHash<QString, int>> columnWidths(Connection& connection, const QStringList& tables);

ColumnKind declaredKind(const QString& type);
int declaredWidth(const QString& type);

namespace sqlite {

// SQLite stores a text of any length; SQL Server refuses one longer than its column. Triggers on
// TABLE make SQLite refuse it too, naming the table and the column.
void enforceTextWidths(Connection& connection, const QString& table);
// The same for the table a CREATE TABLE statement made; other statements are left alone.
void enforceTextWidthsOfCreatedTable(Connection& connection, const QString& statement);
// Whether STATEMENT may change the tables (CREATE, DROP, ALTER, SELECT ... INTO).
bool changesSchema(const QString& statement);

} // namespace sqlite

} // namespace db
