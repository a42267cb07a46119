#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace transfer {

// The declared widths of the text columns of some tables of the target database, read once: a text
// longer than its column is refused by the server, and cutting it would corrupt the booking.
class ColumnWidths
{
public:
    static ColumnWidths read(db::Connection& connection, const QStringList& tables);

    // The width of TABLE.COLUMN; -1 when it has no limit or is not a text column.
    int width(const QString& table, const QString& column) const;
    void setWidth(const QString& table, const QString& column, int width);

private:
    QHash<QString, int> m_widths;
};

} // namespace transfer
