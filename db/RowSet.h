#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class ColumnKind
{
    Integer,
    Float,
    Text,
    DateTime,
    Boolean,
    Unknown
};

struct Column
{
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
};

class RowSet;

// A read-only view of one row; a missing column throws, a NULL reads as empty text, 0 or an invalid date.
class Row
{
public:
    Row(const RowSet& set, int index) : m_set(&set), m_index(index) {}

    int index() const { return m_index; }
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;
    // A value outside 32 bits throws rather than being cut; integer64() reads the whole range.
    qint32 integer(const QString& column) const;
    qint64 integer64(const QString& column) const;
    double number(const QString& column) const;
    QDateTime dateTime(const QString& column) const;

private:
    const RowSet* m_set;
    int m_index;
};

// The whole result of a query, read into memory at once (the lists are small and static, and a
// result left half read would block its connection on SQL Server).
class RowSet
{
public:
    RowSet() = default;
    RowSet(QList<Column> columns, QList<QList<QVariant>> rows);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QList<Column>& columns() const { return m_columns; }

    // Column names are matched without regard to case; the first of equal names wins.
    int columnIndex(const QString& name) const;
    int requireColumn(const QString& name) const;

    Row row(int index) const { return Row(*this, index); }
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    // All values, row by row in column order; shared, not copied.
    const QList<QList<QVariant>>& values() const { return m_rows; }
    QVariant value(int row, const QString& column) const { return value(row, requireColumn(column)); }
    // A list row showing a value just written to the database, without reading the list again.
    void setValue(int row, int column, QVariant value) { m_rows[row][column] = std::move(value); }

    // A further page of the same statement: its rows are added, its columns must be the same.
    void append(const RowSet& more);

private:
    QList<Column> m_columns;
    QList<QList<QVariant>> m_rows;
};

} // namespace db
