#pragma once

#include "db/DeclaredColumn.h"
#include "db/RowSet.h"

#include <QList>
#include <QString>

namespace app {

namespace sql {
// ETA's price types, loaded at login.
QString priceTypes();
} // namespace sql

QList<db::DeclaredColumn> priceTypeColumns();

// Throws db::SqlError naming the first declared column that the result lacks or carries in another
// kind. Decimals may read as integers (SQLite keeps 0.0 as 0); a column without any value may read
// as text, since SQLite then cannot tell its type.
void checkColumns(const db::RowSet& rows, const QList<db::DeclaredColumn>& declared);

} // namespace app
