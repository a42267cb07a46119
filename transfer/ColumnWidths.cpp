#include "transfer/ColumnWidths.h"

#include "db/TableColumns.h"

namespace transfer {

namespace {

QString key(const QString& table, const QString& column)
{
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

} // namespace

ColumnWidths ColumnWidths::read(db::Connection& connection, const QStringList& tables)
{
    ColumnWidths widths;
    for (const QString& table : tables) {
        const QHash<QString, int> columns = db::columnWidths(connection, table);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            widths.setWidth(table, it.key(), it.value());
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
