/*
 * Holds the ETA price-type query, the columns its result must have, and a check of a result set
 * against such a declaration. checkColumns walks the declared columns in order. At the first
 * column that is missing, or whose kind does not fit, it throws a db::SqlError under the operation
 * "Alan denetimi", naming the expected and actual kinds in Turkish. Width and decimals are carried
 * in the declarations but are not compared here.
 */
#include "app/PriceTypes.h"

#include "db/SqlError.h"

namespace app {

namespace {

using db::ColumnKind;

QString kindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
        return QStringLiteral("tam sayı");
    case ColumnKind::Float:
        return QStringLiteral("ondalık sayı");
    case ColumnKind::Text:
        return QStringLiteral("metin");
    case ColumnKind::DateTime:
        return QStringLiteral("tarih-saat");
    case ColumnKind::Boolean:
        return QStringLiteral("mantıksal");
    case ColumnKind::Unknown:
        break;
    }
    // Unknown, and any value the switch does not name, are reported as "bilinmeyen".
    return QStringLiteral("bilinmeyen");
}

bool hasValue(const db::RowSet& rows, int column)
{
    // This scans rows until the first non-null value, so an all-null column costs one pass over
    // the result.
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!rows.value(row, column).isNull())
            return true;
    }
    return false;
}

// A kind fits in three cases: it matches exactly, an integer arrives where a float is declared, or
// text arrives for a column with no values. For example, declared Integer with actual Text passes
// when every row is null, but fails as soon as one row holds a value.
bool fits(ColumnKind declared, ColumnKind actual, bool valueSeen)
{
    if (actual == declared)
        return true;
    if (declared == ColumnKind::Float && actual == ColumnKind::Integer)
        return true;
    return !valueSeen && actual == ColumnKind::Text;
}

// A width or decimals value of -1 means none is declared.
QList<db::DeclaredColumn> named(const QStringList& names, ColumnKind kind, int width = -1, int decimals = -1)
{
    QList<db::DeclaredColumn> columns;
    for (const QString& name : names)
        columns.append({name, kind, width, decimals});
    return columns;
}

} // namespace

namespace sql {
QString priceTypes()
{
    // SELECT * brings every column. checkColumns then confirms the ones declared below, and any
    // extra columns are ignored.
    return QStringLiteral("SELECT * FROM STKFIYTIP ORDER BY STKFTFIYNO ");
}
} // namespace sql

QList<db::DeclaredColumn> priceTypeColumns()
{
    QList<db::DeclaredColumn> columns;
    // The declaration has 21 columns: eight integers, six texts of widths 40, 80, 10 and 5, five
    // floats with 9 decimals and two date-times.
    columns << named({QStringLiteral("STKFTFIYNO"), QStringLiteral("STKFTFIYTIPI"), QStringLiteral("STKFTFIYKDVNO"),
                      QStringLiteral("STKFTFIYKDVFLAG"), QStringLiteral("STKFTFIYODEGUN"),
                      QStringLiteral("STKFTFIYKONTFLAG"), QStringLiteral("STKFTFIYDEPO"),
                      QStringLiteral("STKFTFIYKULFLAG")},
                     ColumnKind::Integer)
            << named({QStringLiteral("STKFTFIYADI")}, ColumnKind::Text, 40)
            << named({QStringLiteral("STKFTFIYACK")}, ColumnKind::Text, 80)
            << named({QStringLiteral("STKFTFIYDOVKOD"), QStringLiteral("STKFTFIYDOVTUR")}, ColumnKind::Text, 10)
            << named({QStringLiteral("STKFTFIYBASSAAT"), QStringLiteral("STKFTFIYBITSAAT")}, ColumnKind::Text, 5)
            << named({QStringLiteral("STKFTFIYISKYUZ1"), QStringLiteral("STKFTFIYISKYUZ2"),
                      QStringLiteral("STKFTFIYISKYUZ3"), QStringLiteral("STKFTFIYISKYUZ4"),
                      QStringLiteral("STKFTFIYISKYUZ5")},
                     ColumnKind::Float, -1, 9)
            << named({QStringLiteral("STKFTFIYBASTAR"), QStringLiteral("STKFTFIYBITTAR")}, ColumnKind::DateTime);
    return columns;
}

void checkColumns(const db::RowSet& rows, const QList<db::DeclaredColumn>& declared)
{
    const QString operation = QStringLiteral("Alan denetimi");
    for (const db::DeclaredColumn& column : declared) {
        const int index = rows.columnIndex(column.name);
        // A negative index means the result has no column by that name.
        if (index < 0)
            throw db::SqlError(QStringLiteral("Sonuçta '%1' alanı yok.").arg(column.name), operation);
        const ColumnKind actual = rows.columns().at(index).kind;
        if (!fits(column.kind, actual, hasValue(rows, index))) {
            throw db::SqlError(QStringLiteral("'%1' alanının türü %2 olmalı, sonuçta %3.")
                                   .arg(column.name, kindName(column.kind), kindName(actual)),
                               operation);
        }
    }
}

} // namespace app
