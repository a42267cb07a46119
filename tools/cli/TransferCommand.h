#pragma once

#include <QStringList>

namespace cli {

// velkoran-cli transfer --settings FILE --month M [--series S] [--count N] [--accountant TEXT]
// Lists the month's invoices not yet transferred, as the main window does, and transfers the whole
// list, printing the log lines and the summary line. 0 when the run ends, 1 when it stops on an error.
// The settings file is only read.
int runTransfer(const QStringList& arguments);
QString transferUsage();

} // namespace cli
