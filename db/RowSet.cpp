/*
 * Holds a whole query result in memory and reads its values by column name. A Row keeps a pointer
 * and an index into its RowSet, so it must not outlive that set; each named read goes through
 * requireColumn, which throws SqlError for a name the result lacks. The typed readers turn NULL
 * into empty text, 0, 0.0 or an invalid date.
 */
#include "db/RowSet.h"

#include "db/SqlError.h"

#include <limits>

namespace db {

RowSet::RowSet(QList<Column> columns, QList<QList<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void RowSet::append(const RowSet& more)
{
    // The first page that brings columns sets them; the columns of later pages are not compared.
    if (m_columns.isEmpty())
        m_columns = more.m_columns;
    m_rows.append(more.m_rows);
}

int RowSet::columnIndex(const QString& name) const
{
    // A linear search, case-insensitive, returning the first equal name.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RowSet::requireColumn(const QString& name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw SqlError(QStringLiteral("Sonuçta '%1' alanı yok.").arg(name), QStringLiteral("Alan okunamadı"));
    return index;
}

QVariant Row::value(const QString& column) const
{
    return m_set->value(m_index, column);
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString Row::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint32 Row::integer(const QString& column) const
{
    // Read as 64 bits and then range-checked: 3000000000 throws, -5 is returned as it is.
    const qint64 wide = integer64(column);
    if (wide < std::numeric_limits<qint32>::min() || wide > std::numeric_limits<qint32>::max()) {
        throw SqlError(
            QStringLiteral("'%1' alanının değeri (%2) 32 bitlik bir tam sayıya sığmıyor.").arg(column).arg(wide),
            QStringLiteral("Alan okunamadı"));
    }
    return qint32(wide);
}

qint64 Row::integer64(const QString& column) const
{
    const QVariant v = value(column);
    // NULL reads as 0; QVariant also gives 0 for a value it cannot convert.
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::number(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDateTime Row::dateTime(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

} // namespace db
