#include "transfer/ColumnWidths.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace transfer {

namespace {

QString key(const QString& table, const QString& column)
{
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

// SQLite keeps the declared type as written: VARCHAR(15), NVARCHAR(200), CHAR(2).
int declaredWidth(const QString& type)
{
    static const QRegularExpression text(QStringLiteral("^\\s*N?(?:VAR)?CHAR(?:ACTER)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void readSqlite(db::Connection& connection, const QString& table, ColumnWidths& widths)
{
    db::Query query(connection, QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    const db::RowSet rows = query.open();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        widths.setWidth(table, row.text(QStringLiteral("name")), declaredWidth(row.text(QStringLiteral("type"))));
    }
}

void readSqlServer(db::Connection& connection, const QString& table, ColumnWidths& widths)
{
    db::Query query(connection,
                    QStringLiteral("SELECT COLUMN_NAME,CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
                                   "WHERE TABLE_NAME=:pTable AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
    query.bindText(QStringLiteral("pTable"), table);
    const db::RowSet rows = query.open();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        // -1 is VARCHAR(MAX).
        widths.setWidth(table, row.text(QStringLiteral("COLUMN_NAME")),
                        row.integer(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")));
    }
}

} // namespace

ColumnWidths ColumnWidths::read(db::Connection& connection, const QStringList& tables)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    ColumnWidths widths;
    for (const QString& table : tables) {
        Q_ASSERT(plainName.match(table).hasMatch());
        if (connection.engine() == db::Engine::Sqlite)
            readSqlite(connection, table, widths);
        else
            readSqlServer(connection, table, widths);
    }
    return widths;
}

int ColumnWidths::width(const QString& table, const QString& column) const
{
    return m_widths.value(key(table, column), -1);
}

void ColumnWidths::setWidth(const QString& table, const QString& column, int width)
{
    m_widths.insert(key(table, column), width);
}

} // namespace transfer
