#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>

namespace app {

namespace sql {
// ETA's price types, loaded at login.
QString priceTypes();
} // namespace sql

// A column the program relies on: width is the text length, or the decimal places of a decimal.
struct DeclaredColumn
{
    QString name;
    db::ColumnKind kind;
    int width = 0;
};

QList<DeclaredColumn> priceTypeColumns();

// Throws db::SqlError naming the first declared column that the result lacks or carries in another
// kind. Decimals may read as integers (SQLite keeps 0.0 as 0); a column without any value may read
// as text, since SQLite then cannot tell its type.
void checkColumns(const db::RowSet& rows, const QList<DeclaredColumn>& declared);

} // namespace app
