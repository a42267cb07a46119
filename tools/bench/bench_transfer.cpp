// Builds a demo pair of N invoices in a temporary folder, lists and transfers them through the
// classes the program uses, and prints one line of figures. Not a test: it checks nothing, it measures.
//   velkoran-bench-transfer [N] [--odbc]
#include "db/Connection.h"
#include "db/Query.h"
#include "source/SourceStatements.h"
#include "tools/demo/DemoGenerator.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

class QuietObserver : public transfer::TransferObserver
{
public:
    int lines = 0;
    void log(const QString&) override { ++lines; }
};

double peakMegabytes()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
#else
    return 0;
#endif
}

int countRows(db::Connection& connection, const QString& sql)
{
    db::Query query(connection, sql);
    return query.open().row(0).integer(u"N"_s);
}

struct Figures
{
    int listed = 0;
    int examined = 0;
    int booked = 0;
    double listSeconds = 0;
    double transferSeconds = 0;
};

Figures listAndTransfer(db::Connection& eta, db::Connection& vega, const demo::DemoOptions& options)
{
    transfer::TransferSettings settings;
    settings.firmPrefix = options.firmPrefix;
    settings.periodPrefix = options.periodPrefix;
    settings.accountant = u"DEMO"_s;
    transfer::TransferEngine engine(eta, vega);
    Figures figures;
    QElapsedTimer timer;
    for (int month = 1; month <= 12; ++month) {
        timer.start();
        db::Query listing(vega, source::sql::invoiceList(options.firmPrefix, options.periodPrefix));
        listing.bindInt(u"pCount"_s, options.invoices)
            .bindInt(u"pTrans"_s, 0)
            .bindText(u"pSeri"_s, u"%"_s)
            .bindText(u"pAY"_s, u"%1"_s.arg(month, 2, 10, QLatin1Char('0')));
        const db::RowSet rows = listing.open();
        figures.listSeconds += timer.nsecsElapsed() / 1e9;
        figures.listed += rows.rowCount();
        timer.start();
        QuietObserver observer;
        engine.run(rows, 0, settings, observer);
        figures.transferSeconds += timer.nsecsElapsed() / 1e9;
        figures.examined += engine.context().ToplamSayisi;
        figures.booked += engine.context().KayitSayisi;
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    demo::DemoOptions options;
    options.invoices = 10'000;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else
            options.invoices = argument.toInt();
    }
    QTemporaryDir dir;
    try {
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + dir.path();
        settings.database = demo::DemoGenerator::etaDatabaseName(options);
        db::Connection eta(u"bench-eta"_s, db::Connection::Role::Eta);
        eta.open(settings);
        settings.database = options.vegaDatabase;
        db::Connection vega(u"bench-vega"_s, db::Connection::Role::Vega);
        vega.open(settings);
        const int linesBefore = countRows(eta, u"SELECT COUNT(*) AS N FROM FATHAR"_s);
        const Figures f = listAndTransfer(eta, vega, options);
        const int lines = countRows(eta, u"SELECT COUNT(*) AS N FROM FATHAR"_s) - linesBefore;
        QTextStream(stdout) << u"invoices %1, lines %2, list %3 s, transfer %4 s, %5 invoices/s, peak MB %6"_s
                                   .arg(f.booked)
                                   .arg(lines)
                                   .arg(f.listSeconds, 0, 'f', 2)
                                   .arg(f.transferSeconds, 0, 'f', 2)
                                   .arg(f.booked / f.transferSeconds, 0, 'f', 0)
                                   .arg(peakMegabytes(), 0, 'f', 0)
                            << '\n';
    } catch (const std::exception& error) {
        QTextStream(stderr) << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}
