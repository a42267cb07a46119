/*
 * Gives each benchmark program the same surroundings for its measurement: command-line reading,
 * the driver name, peak memory, elapsed seconds and row counts. It also opens the Eta and Vega
 * demo databases from one folder and turns an exception into exit status 1. --odbc sets a
 * process-wide switch on db::Connection, which driverName then reports.
 */
#include "BenchSupport.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace bench {

Arguments readArguments(int defaultCount)
{
    Arguments arguments{defaultCount, {}};
    // mid(1) skips the program name; a later number replaces an earlier one, and a plain word that
    // is not a number gives 0 through toInt.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else if (argument.startsWith(u"--"_s))
            arguments.options.append(argument);
        else
            arguments.count = argument.toInt();
    }
    return arguments;
}

QString driverName()
{
    return db::Connection::sqliteOverOdbc() ? u"ODBC (SQLite ODBC)"_s : u"QSQLITE"_s;
}

double peakMegabytes()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives megabytes.
    return usage.ru_maxrss / 1024.0;
#else
    return 0;
#endif
}

double seconds(const QElapsedTimer& timer)
{
    // Nanoseconds to seconds, keeping the fraction.
    return timer.nsecsElapsed() / 1e9;
}

DemoConnections::DemoConnections(const QString& folder, const demo::DemoOptions& options, const QString& name)
    : eta(name + u"-eta"_s, db::Connection::Role::Eta), vega(name + u"-vega"_s, db::Connection::Role::Vega)
{
    db::ConnectionSettings settings;
    // Both databases share this "sqlite:" server; only the database name changes before Vega is
    // opened.
    settings.server = u"sqlite:"_s + folder;
    settings.database = demo::DemoGenerator::etaDatabaseName(options);
    eta.open(settings);
    settings.database = options.vegaDatabase;
    vega.open(settings);
}

int rowCount(db::Connection& connection, const QString& table)
{
    return db::Query(connection, u"SELECT COUNT(*) AS N FROM "_s + table).open().row(0).integer(u"N"_s);
}

int run(const std::function<void()>& body)
{
    try {
        body();
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.operation() << u": "_s << error.message() << '\n';
        return 1;
    } catch (const std::exception& error) {
        QTextStream(stderr) << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace bench
