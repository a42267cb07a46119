#pragma once

#include "db/Connection.h"
#include "tools/demo/DemoGenerator.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

// What every benchmark program does around its measurement: reading its size, opening a demo pair,
// timing, the memory figure and the error exit.
namespace bench {

struct Arguments
{
    int count = 0;
    // The other options given, such as "--dropdown".
    QStringList options;
};

// "--odbc" runs SQLite over the ODBC driver, any other "--" option is collected, and a number is the
// benchmark's size (defaultCount without one).
Arguments readArguments(int defaultCount);

// "QSQLITE", or "ODBC (SQLite ODBC)" with --odbc.
QString driverName();

// The most memory the process has held so far, in megabytes (0 where the system does not say).
double peakMegabytes();

double seconds(const QElapsedTimer& timer);
template <typename Work> double secondsOf(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return seconds(timer);
}

// The demo pair of a folder made by DemoGenerator::createSqliteFolder, opened as the program opens it.
struct DemoConnections
{
    DemoConnections(const QString& folder, const demo::DemoOptions& options,
                    const QString& name = QStringLiteral("bench"));
    db::Connection eta;
    db::Connection vega;
};

int rowCount(db::Connection& connection, const QString& table);

// Runs a benchmark's body: an error is printed to standard error and gives the exit status 1.
int run(const std::function<void()>& body);

} // namespace bench
