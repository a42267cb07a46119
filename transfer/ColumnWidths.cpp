/*
 * Stores column widths under an upper-case "TABLE.COLUMN" key, so lookups ignore the case of both
 * names. read copies what db::columnWidths reports for the listed tables, and width gives -1 for
 * any pair not stored.
 */
#include "transfer/ColumnWidths.h"

#include "db/TableColumns.h"

namespace transfer {

namespace {

QString key(const QString& table, const QString& column)
{
    // key("fatfis", "FatFisEvrakNo1") gives "FATFIS.FATFISEVRAKNO1".
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

} // namespace

ColumnWidths ColumnWidths::read(db::Connection& connection, const QStringList& tables)
{
    ColumnWidths widths;
    const QHash<QString, QHash<QString, int>> read = db::columnWidths(connection, tables);
    for (auto table = read.cbegin(); table != read.cend(); ++table) {
        for (auto column = table->cbegin(); column != table->cend(); ++column)
            widths.setWidth(table.key(), column.key(), column.value());
    }
    return widths;
}

int ColumnWidths::width(const QString& table, const QString& column) const
{
    return m_widths.value(key(table, column), -1);
}

void ColumnWidths::setWidth(const QString& table, const QString& column, int width)
{
    // A width set again for the same pair replaces the earlier one.
    m_widths.insert(key(table, column), width);
}

} // namespace transfer
