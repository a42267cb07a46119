#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>

namespace source {

// One column of a source row as the row declares it: the kind its values are read as, the width of
// a text and the decimal places a decimal number keeps.
struct DeclaredColumn
{
    QString name;
    db::ColumnKind kind = db::ColumnKind::Text;
    int width = 0;     // texts; 0 for memo texts and other kinds
    int decimals = -1; // decimals; -1 keeps the value as it comes
    bool money = false;
};

// The 23 columns of an invoice header row, in the order of the invoice statement.
const QList<DeclaredColumn>& headerColumns();
// The 31 columns of an invoice line row, in the order of the line statement (KDVTUTAR is selected
// but not declared; the second AFIYATI is AFIYATI_1).
const QList<DeclaredColumn>& lineColumns();

// The rows as declared, whichever driver read them: declared columns only, in declared order, each
// value converted to the declared kind (a NULL stays NULL) and decimals rounded to their places.
// A name selected twice counts as NAME, NAME_1, NAME_2... in the order of the result. A declared
// column the result lacks throws db::SqlError.
db::RowSet conform(const db::RowSet& rows, const QList<DeclaredColumn>& declared);

} // namespace source
