#pragma once

#include "transfer/InvoiceBooking.h"

#include <QStringList>

namespace transfer {

// A line without an ETA card is booked with an empty code, name and unit, and an invoice without
// lines gets a header and ledger entry but no line: both are allowed, but never silently. One
// text per such line ("3. satır: VG00037 için ETA kartı yok"), or one for an invoice without lines.
QStringList unmatchedLineWarnings(const QList<BookedLine>& lines);

} // namespace transfer
