/*
 * Declares the exact shape of header and line rows and converts whatever a driver returned into
 * that shape. conform() maps each declared name to a result index through resultIndexes(), then
 * converts every cell with asDeclared(), which chooses by the declared kind and rounds decimals.
 * The column lists are function-local statics, built once and returned by reference.
 */
#include "source/SourceColumns.h"

#include "db/SqlError.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

namespace source {

namespace {

using db::ColumnKind;

db::DeclaredColumn integer(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Integer};
}

db::DeclaredColumn text(const char* name, int width)
{
    return {QString::fromLatin1(name), ColumnKind::Text, width};
}

db::DeclaredColumn floating(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Float};
}

// Unlike floating(), this passes a width of -1 and a number of places to round to, 8 unless given;
// asDeclared() rounds to it.
db::DeclaredColumn decimal(const char* name, int places = 8)
{
    return {QString::fromLatin1(name), ColumnKind::Float, -1, places};
}

// Result names as the declared rows see them: a repeated name gets "_1", "_2", ... in result order.
QHash<QString, int> resultIndexes(const db::RowSet& rows)
{
    QHash<QString, int> indexes;
    for (int i = 0; i < rows.columnCount(); ++i) {
        const QString name = rows.columns().at(i).name.toUpper();
        QString unique = name;
        // Result columns AFIYATI, MATRAH, AFIYATI get AFIYATI for 0, MATRAH for 1 and AFIYATI_1
        // for 2; a third AFIYATI would become AFIYATI_2. Names are uppercased, so lookups ignore
        // case.
        for (int n = 1; indexes.contains(unique); ++n)
            unique = name + QLatin1Char('_') + QString::number(n);
        indexes.insert(unique, i);
    }
    return indexes;
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString iso = value.toString().trimmed();
    // A SQL-style timestamp with a space between date and time gets a "T" at index 10, so the ISO
    // parser accepts it. Text it cannot parse gives an invalid QDateTime.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

QVariant asDeclared(const QVariant& value, const db::DeclaredColumn& column)
{
    // This check comes first, so a NULL of any kind stays an invalid QVariant instead of becoming
    // 0, false or an empty string.
    if (value.isNull())
        return {};
    switch (column.kind) {
    case ColumnKind::Integer:
        return int(value.toLongLong());
    case ColumnKind::Float: {
        const double number = value.toDouble();
        if (column.decimals < 0)
            return number;
        const double scale = std::pow(10.0, column.decimals);
        // Values are rounded half away from zero at the declared places. With 6 places, 2.5000004
        // times 1e6 is 2500000.4, which rounds to 2500000, giving 2.5.
        return std::round(number * scale) / scale;
    }
    case ColumnKind::DateTime:
        return toDateTime(value);
    case ColumnKind::Boolean:
        return value.toBool();
    case ColumnKind::Text:
    case ColumnKind::Unknown:
        break;
    }
    // Text and unknown columns fall through to here, so a number the driver returned for a text
    // column becomes its text form.
    return value.toString();
}

} // namespace

const QList<db::DeclaredColumn>& headerColumns()
{
    static const QList<db::DeclaredColumn> columns = {
        integer("LOGICALREF"),
        integer("TRCODE"),
        text("FICHENO", 17),
        {QStringLiteral("DATE_"), ColumnKind::DateTime},
        text("CODE", 17),
        text("DEFINITION_", 201),
        integer("CLIENTREF"),
        text("ADDR1", 201),
        text("ADDR2", 201),
        text("CITY", 21),
        text("COUNTRY", 21),
        text("TELNRS1", 51),
        text("FAXNR", 51),
        text("TAXNR", 16),
        text("TAXOFFICE", 31),
        text("TCNO", 15),
        floating("TOTALDISCOUNTED"),
        floating("GROSSTOTAL"),
        floating("TOTALVAT"),
        floating("NETTOTAL"),
        text("GENEXP1", 51),
        integer("SENDCNT"),
        integer("EINVOICETYP"),
    };
    return columns;
}

const QList<db::DeclaredColumn>& lineColumns()
{
    // The names must match the line statement's aliases. TOTAL is rounded to 6 places; FIYATI and
    // GERCEKTOPLAM state their 8 explicitly, the same as the default.
    static const QList<db::DeclaredColumn> columns = {
        integer("STOKNO"),
        text("STOKKODU", 200),
        text("MALINCINSI", 200),
        decimal("MIKTAR"),
        decimal("AFIYATI"),
        decimal("TOTAL", 6),
        decimal("MATRAH"),
        decimal("OTVTUTAR"),
        decimal("SATFIYAT"),
        integer("KDV"),
        integer("IND"),
        integer("DETAY"),
        integer("DEPO"),
        text("PACIKLAMA", -1),
        {QStringLiteral("SELECTED"), ColumnKind::Boolean},
        decimal("GRUPMIKTAR"),
        decimal("INDIRIM"),
        decimal("OTV"),
        decimal("KUR"),
        decimal("SERIMIKTAR"),
        decimal("ENVANTER"),
        decimal("ISK4"),
        decimal("AFIYATI_1"),
        decimal("FIYATI", 8),
        decimal("GERCEKTOPLAM", 8),
        decimal("ISK1"),
        decimal("ISK2"),
        decimal("ISK3"),
        decimal("BIRIMMIKTAR"),
        text("ACIKLAMA", 100),
        text("BIRIM", 5),
    };
    return columns;
}

db::RowSet conform(const db::RowSet& rows, const QList<db::DeclaredColumn>& declared)
{
    const QHash<QString, int> indexes = resultIndexes(rows);
    QList<db::Column> columns;
    QList<int> sources;
    for (const db::DeclaredColumn& column : declared) {
        // The lookup uses the uppercased declared name, so "AFIYATI_1" finds the second AFIYATI in
        // the result.
        const auto found = indexes.constFind(column.name.toUpper());
        if (found == indexes.constEnd())
            throw db::SqlError(QStringLiteral("Sorgu sonucunda '%1' sütunu yok.").arg(column.name));
        columns.append({column.name, column.kind});
        sources.append(*found);
    }
    QList<QList<QVariant>> result;
    result.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QList<QVariant> line;
        line.reserve(declared.size());
        for (int i = 0; i < declared.size(); ++i)
            line.append(asDeclared(rows.value(row, sources.at(i)), declared.at(i)));
        result.append(std::move(line));
    }
    return db::RowSet(std::move(columns), std::move(result));
}

} // namespace source
