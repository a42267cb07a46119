#pragma once

namespace cli {

// velkoran-cli reconcile --settings FILE --month M: compares a month's VEGA invoices with their ETA
// bookings. Exit status 0 when they agree, 3 when they differ, 1 on an error.
int runReconcile();

} // namespace cli
