#pragma once

#include "db/RowSet.h"

#include <QString>

namespace db {

// A column as a table or a statement's result is declared to have it: read from the database's
// catalogue (with its declared type and nullability), or written down where the program relies on
// a statement's result.
struct DeclaredColumn
{
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    int width = -1;    // the characters a text column holds; -1 for no limit or no text
    int decimals = -1; // the places a decimal number keeps; -1 keeps the value as it comes
    QString type = {}; // as the catalogue declares it (VARCHAR(40), DATETIME, ...); empty where not read from one
    bool nullable = true;
};

} // namespace db
