#pragma once

#include "db/DeclaredColumn.h"
#include "db/RowSet.h"

#include <QList>
#include <QString>

namespace source {

// The 23 columns of an invoice header row, in the order of the invoice statement.
const QList<db::DeclaredColumn>& headerColumns();
// The 31 columns of an invoice line row, in the order of the line statement (KDVTUTAR is selected
// but not declared; the second AFIYATI is AFIYATI_1).
const QList<db::DeclaredColumn>& lineColumns();

// The rows as declared, whichever driver read them: declared columns only, in declared order, each
// value converted to the declared kind (a NULL stays NULL) and decimals rounded to their places.
// A name selected twice counts as NAME, NAME_1, NAME_2... in the order of the result. A declared
// column the result lacks throws db::SqlError.
db::RowSet conform(const db::RowSet& rows, const QList<db::DeclaredColumn>& declared);

} // namespace source
