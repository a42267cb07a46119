#pragma once

#include "reconcile/Reconciliation.h"

#include <QList>
#include <QString>

namespace app {

struct LoginSettings;

// The invoices the run journal in the folder records as booked into the books these settings open,
// for a month (any year: the ETA database holds one period), as the reconciliation looks for them.
// Previews and bookings whose commit was never confirmed are left out.
QList<reconcile::RecordedBooking> recordedBookings(const QString& journalFolder, const LoginSettings& login, int month);

} // namespace app
