/*
 * Reads a table's columns from either engine's catalogue and turns each into a DeclaredColumn,
 * with kind and width taken from the declared type text. On SQLite it also adds triggers that
 * refuse a text longer than its column's width. Names go through split first, and the connection's
 * engine picks the reader. Every reader feeds column(), so declaredKind and declaredWidth always
 * see the same form of type text.
 */
#include "db/TableColumns.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SqlError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

struct TableName
{
    QString schema; // empty for the connection's own database
    QString name;
};

TableName split(const QString& table)
{
    // Accepts NAME or DATABASE.dbo.NAME, with each part optionally bracketed and spaces allowed
    // around the dots. Example: "[ETA_MASTERV8].[dbo].[T1]" gives schema ETA_MASTERV8 and name T1.
    // "dbo.T1" fits neither form and is refused.
    static const QRegularExpression plain(
        QStringLiteral("^(?:\\[?(\\w+)\\]?\\s*\\.\\s*\\[?dbo\\]?\\s*\\.\\s*)?\\[?(\\w+)\\]?$"));
    const QRegularExpressionMatch match = plain.match(table.trimmed());
    if (!match.hasMatch())
        throw ValidationError(QStringLiteral("Geçersiz tablo adı: '%1'").arg(table), QStringLiteral("Tablo sütunları"));
    return {match.captured(1), match.captured(2)};
}

// SQLite keeps a bracketed T-SQL type such as [nvarchar](50) as "nvarchar](50".
DeclaredColumn column(const QString& name, const QString& type, bool nullable)
{
    // Brackets are removed only to work out kind and width; .type keeps the catalogue's text.
    // Example: "nvarchar](50" becomes "nvarchar(50", width 50.
    QString plain = type;
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return {
        .name = name, .kind = declaredKind(plain), .width = declaredWidth(plain), .type = type, .nullable = nullable};
}

QList<DeclaredColumn> sqliteColumns(Connection& connection, const TableName& table)
{
    const QString schema = table.schema.isEmpty() ? QString() : table.schema + QLatin1Char('.');
    const QString sql = QStringLiteral("PRAGMA %1table_info(%2)").arg(schema, table.name);
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        connection.fail(Doing::Read, serverText(query.lastError()), sql);
    QList<DeclaredColumn> columns;
    while (query.next()) {
        // table_info returns cid, name, type and notnull, so indexes 1 to 3 are name, type and the
        // not-null flag.
        columns.append(column(query.value(1).toString(), query.value(2).toString(), query.value(3).toInt() == 0));
    }
    return columns;
}

// A row of INFORMATION_SCHEMA.COLUMNS.
DeclaredColumn sqlServerColumn(const Row& row)
{
    // Example: nvarchar of length 50 gives NVARCHAR(50), width 50. Length -1 gives NVARCHAR(MAX),
    // whose width is -1. A type with no length, such as INT, stays bare.
    QString type = row.text(QStringLiteral("DATA_TYPE")).toUpper();
    if (!row.isNull(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"))) {
        const qint64 length = row.integer64(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"));
        type += length < 0 ? QStringLiteral("(MAX)") : QStringLiteral("(%1)").arg(length);
    }
    return column(row.text(QStringLiteral("COLUMN_NAME")), type,
                  row.text(QStringLiteral("IS_NULLABLE")) == QLatin1String("YES"));
}

// CHARACTER_MAXIMUM_LENGTH counts characters (NVARCHAR too) and is -1 for MAX. The catalogue of
// ETA's master database is reached by its three-part name. Only dbo's table: the program's tables
// are dbo's, and a table of the same name in another schema must not add its columns.
QList<DeclaredColumn> sqlServerColumns(Connection& connection, const TableName& table)
{
    const QString catalog = table.schema.isEmpty() ? QString() : table.schema + QLatin1Char('.');
    Query query(connection, QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE,CHARACTER_MAXIMUM_LENGTH,IS_NULLABLE FROM "
                                           "%1INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=N'dbo' AND "
                                           "TABLE_NAME=:pTable ORDER BY ORDINAL_POSITION")
                                .arg(catalog));
    query.bindText(QStringLiteral("pTable"), table.name);
    const RowSet rows = query.open();
    QList<DeclaredColumn> columns;
    for (int i = 0; i < rows.rowCount(); ++i)
        columns.append(sqlServerColumn(rows.row(i)));
    return columns;
}

// Several tables of the connection's own database in one statement, as {table, column} pairs.
QList<std::pair<QString, DeclaredColumn>> sqlServerColumns(Connection& connection, const QStringList& tables)
{
    QStringList placeholders;
    // One placeholder per table, :pTable0, :pTable1 and so on, bound in the same order below.
    for (qsizetype i = 0; i < tables.size(); ++i)
        placeholders.append(QStringLiteral(":pTable%1").arg(i));
    Query query(connection,
                QStringLiteral("SELECT TABLE_NAME,COLUMN_NAME,DATA_TYPE,CHARACTER_MAXIMUM_LENGTH,IS_NULLABLE "
                               "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=N'dbo' AND TABLE_NAME "
                               "IN (%1) ORDER BY TABLE_NAME,ORDINAL_POSITION")
                    .arg(placeholders.join(QLatin1Char(','))));
    for (qsizetype i = 0; i < tables.size(); ++i)
        query.bindText(QStringLiteral("pTable%1").arg(i), tables.at(i));
    const RowSet rows = query.open();
    QList<std::pair<QString, DeclaredColumn>> columns;
    for (int i = 0; i < rows.rowCount(); ++i)
        columns.append({rows.row(i).text(QStringLiteral("TABLE_NAME")), sqlServerColumn(rows.row(i))});
    return columns;
}

QList<std::pair<QString, DeclaredColumn>> sqliteColumns(Connection& connection, const QStringList& tables)
{
    QStringList quoted;
    // Only the plain name is kept, so any database part is dropped and the lookup uses the
    // connection's own database.
    for (const QString& table : tables)
        quoted.append(QLatin1Char('\'') + split(table).name + QLatin1Char('\''));
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("SELECT m.name,p.name,p.type,p.\"notnull\" FROM sqlite_master m "
                                   "JOIN pragma_table_info(m.name) p WHERE m.type='table' AND m.name IN (%1)")
                        .arg(quoted.join(QLatin1Char(',')))))
        throw SqlError(serverText(query.lastError()), QStringLiteral("Tablo sütunları okunamadı"));
    QList<std::pair<QString, DeclaredColumn>> columns;
    while (query.next()) {
        columns.append({query.value(0).toString(),
                        column(query.value(1).toString(), query.value(2).toString(), query.value(3).toInt() == 0)});
    }
    return columns;
}

QString quotedText(const QString& text)
{
    QString escaped = text;
    // Doubles each single quote for an SQL string literal: it's becomes 'it''s'.
    return QLatin1Char('\'') + escaped.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

void run(Connection& connection, const QString& sql)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        connection.fail(Doing::Write, serverText(query.lastError()), sql);
}

} // namespace

QList<DeclaredColumn> declaredColumns(Connection& connection, const QString& table)
{
    const TableName name = split(table);
    return connection.engine() == Engine::Sqlite ? sqliteColumns(connection, name) : sqlServerColumns(connection, name);
}

QHash<QString, int> columnWidths(Connection& connection, const QString& table)
{
    QHash<QString, int> widths;
    for (const DeclaredColumn& column : declaredColumns(connection, table)) {
        // Keys are upper case, so lookups need not match the catalogue's case. Columns with width
        // -1 are left out.
        if (column.width >= 0)
            widths.insert(column.name.toUpper(), column.width);
    }
    return widths;
}

QHash<QString, QHash<QString, int>> columnWidths(Connection& connection, const QStringList& tables)
{
    const QList<std::pair<QString, DeclaredColumn>> columns = connection.engine() == Engine::Sqlite
                                                                  ? sqliteColumns(connection, tables)
                                                                  : sqlServerColumns(connection, tables);
    QHash<QString, QHash<QString, int>> widths;
    for (const auto& [table, column] : columns) {
        if (column.width >= 0)
            widths[table.toUpper()].insert(column.name.toUpper(), column.width);
    }
    return widths;
}

ColumnKind declaredKind(const QString& type)
{
    const QString t = type.toUpper();
    // The order of the tests settles names that fit two kinds. Text comes first, so NTEXT is Text.
    // Dates come before INT, so SMALLDATETIME is DateTime. BIT is matched whole.
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("BIT"))
        return ColumnKind::Integer;
    static const QRegularExpression number(QStringLiteral("FLOAT|REAL|DOUBLE|DECIMAL|NUMERIC|MONEY"));
    if (number.match(t).hasMatch())
        return ColumnKind::Float;
    return ColumnKind::Unknown;
}

int declaredWidth(const QString& type)
{
    // Only CHAR, VARCHAR, NCHAR and NVARCHAR forms with a digit length match. The closing
    // parenthesis is optional, so "nvarchar(50" still gives 50. VARCHAR(MAX) gives -1.
    static const QRegularExpression text(QStringLiteral("^\\s*N?(?:VAR)?CHAR(?:ACTER)?\\s*\\(\\s*(\\d+)\\s*\\)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

namespace sqlite {

void enforceTextWidths(Connection& connection, const QString& table)
{
    const TableName name = split(table);
    QStringList checks;
    QStringList columns;
    for (const DeclaredColumn& column : sqliteColumns(connection, name)) {
        if (column.width < 0)
            continue;
        // SQL Server's own words, so that a test reads the same fault on both engines.
        const QString message = QStringLiteral("String or binary data would be truncated in table '%1', column '%2'.")
                                    .arg(name.name, column.name);
        // length() counts characters, so a width of 10 accepts 10 characters and aborts at 11 with
        // the message above.
        checks.append(QStringLiteral("SELECT RAISE(ABORT, %1) WHERE length(NEW.\"%2\") > %3;")
                          .arg(quotedText(message), column.name)
                          .arg(column.width));
        columns.append(QLatin1Char('"') + column.name + QLatin1Char('"'));
    }
    // A table with no limited column gets no triggers, and any it already has are left alone.
    if (checks.isEmpty())
        return;
    const QString schema = name.schema.isEmpty() ? QString() : name.schema + QLatin1Char('.');
    const QString body = QStringLiteral(" BEGIN ") + checks.join(QLatin1Char(' ')) + QStringLiteral(" END");
    const QStringList events{QStringLiteral("INSERT"),
                             QString(QStringLiteral("UPDATE OF ") + columns.join(QLatin1Char(',')))};
    for (const QString& event : events) {
        // event.left(6) is INSERT or UPDATE, so table T1 gets T1_WIDTH_INSERT and T1_WIDTH_UPDATE;
        // the UPDATE trigger fires only when a limited column is set.
        const QString trigger = QStringLiteral("%1_WIDTH_%2").arg(name.name, event.left(6));
        // Dropping first lets this run again on the same table without failing on an existing
        // trigger name.
        run(connection, QStringLiteral("DROP TRIGGER IF EXISTS %1\"%2\"").arg(schema, trigger));
        run(connection, QStringLiteral("CREATE TRIGGER %1\"%2\" BEFORE %3 ON \"%4\"%5")
                            .arg(schema, trigger, event, name.name, body));
    }
}

void enforceTextWidthsOfCreatedTable(Connection& connection, const QString& statement)
{
    // The lazy capture stops at the first parenthesis. Example: "CREATE TABLE T1 (A NVARCHAR(5))"
    // gives T1.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+([\\w\\[\\].\\s]+?)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(statement);
    if (match.hasMatch())
        enforceTextWidths(connection, match.captured(1));
}

bool changesSchema(const QString& statement)
{
    // A text test anchored at the start. DotMatchesEverything lets SELECT ... INTO span several
    // lines, so any SELECT with INTO between spaces counts as "may change".
    static const QRegularExpression ddl(
        QStringLiteral("^\\s*(?:CREATE|DROP|ALTER|IF\\s+OBJECT_ID|SELECT\\s.*\\sINTO\\s)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return ddl.match(statement).hasMatch();
}

} // namespace sqlite

} // namespace db
