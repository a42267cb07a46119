// Generates a demo data set into a temporary folder and prints how long it took. Not a test: it
// checks nothing, it measures.
//   velkoran-bench-demo [FATURA_SAYISI] [--odbc]
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "tools/demo/DemoGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int countRows(db::Connection& connection, const QString& table)
{
    db::Query query(connection, u"SELECT COUNT(*) AS N FROM "_s + table);
    return query.open().row(0).integer(u"N"_s);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    demo::DemoOptions options;
    options.invoices = 100'000;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else
            options.invoices = argument.toInt();
    }
    QTemporaryDir dir;
    try {
        QElapsedTimer timer;
        timer.start();
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        const double seconds = timer.nsecsElapsed() / 1e9;

        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + dir.path();
        settings.database = options.vegaDatabase;
        db::Connection vega(u"bench-vega"_s, db::Connection::Role::Vega);
        vega.open(settings);
        const int headers = countRows(vega, options.firmPrefix + options.periodPrefix + u"TBLSATFATBASLIK"_s);
        const int lines = countRows(vega, options.firmPrefix + options.periodPrefix + u"TBLSATFATHAREKET"_s);
        out << u"Sürücü: %1"_s.arg(db::Connection::sqliteOverOdbc() ? u"ODBC (SQLite ODBC)"_s : u"QSQLITE"_s) << '\n';
        out << u"%1 fatura, %2 fatura satırı: %3 s"_s.arg(headers).arg(lines).arg(seconds, 0, 'f', 2) << '\n';
        out << u"%1 fatura satırı/s, %2 fatura+satır/s"_s.arg(lines / seconds, 0, 'f', 0)
                   .arg((headers + lines) / seconds, 0, 'f', 0)
            << '\n';
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.operation() << u": "_s << error.message() << '\n';
        return 1;
    }
    return 0;
}
