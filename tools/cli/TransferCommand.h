#pragma once

#include <QStringList>

namespace cli {

// velkoran-cli transfer --settings FILE --month M [--series S] [--count N] [--accountant TEXT] [--dry-run]
// Lists the month's invoices not yet transferred, as the main window does, and transfers the whole
// list, printing the log lines and the summary line. 0 when the run ends, 1 when it stops on an error.
// The settings file is only read. Every run is recorded in the run journal. --dry-run previews the run
// instead: one line per invoice and the summary line, nothing written to either database.
int runTransfer(const QStringList& arguments);
QString transferUsage();

} // namespace cli
