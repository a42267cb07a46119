#pragma once

#include <QStringList>

class QTextStream;

namespace app {
class CredentialStore;
}

namespace cli {

// velkoran-cli list --settings FILE --month M [--series S] [--count N] [--transferred]
// Lists the invoices as the main window does and prints them, one tab-separated line each:
// LOGICALREF, FICHENO, DATE_ (yyyy-MM-dd), CODE, DEFINITION_, TAXNR, TCNO, GROSSTOTAL, NETTOTAL,
// TOTALVAT, SENDCNT (amounts with a dot, no grouping), then the count line of the log.
// Returns the exit status: 0, or 1 with the error on `err`.
int runList(const QStringList& arguments, app::CredentialStore& store, QTextStream& out, QTextStream& err);
QString listUsage();

} // namespace cli
