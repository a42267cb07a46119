// Builds a demo company with N customers and N stock cards in a temporary folder and times a
// two-letter title search and a two-letter stock name search through the browsers' own classes,
// as the windows run them (the stock search up to the first page the grid shows). Not a test: it
// checks nothing, it measures.
//   velkoran-bench-browse [N] [--odbc]
#include "PeakMemory.h"
#include "app/gui/PagedRowSetModel.h"
#include "browse/CustomerSearch.h"
#include "browse/StockSearch.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "tools/demo/DemoGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

template <typename Search> double seconds(Search&& search)
{
    QElapsedTimer timer;
    timer.start();
    search();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int count = 100'000;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else
            count = argument.toInt();
    }
    demo::DemoOptions options;
    options.customers = count;
    options.stockCards = count;
    QTemporaryDir dir;
    try {
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + dir.path();
        settings.database = demo::DemoGenerator::etaDatabaseName(options);
        db::Connection eta(u"bench-eta"_s, db::Connection::Role::Eta);
        eta.open(settings);

        const browse::CustomerSearch customers(eta);
        int customerRows = 0;
        const double customerSeconds = seconds([&] { customerRows = customers.byTitle(u"ka"_s)->rowCount(); });
        browse::StockSearch stock(eta);
        int stockRows = 0;
        const double stockSeconds = seconds([&] {
            stock.setCriteria({u"ka"_s, u"STKCINSI"_s, browse::sql::Combinator::And, QString(), u"STKOZKOD1"_s});
            stockRows = stock.page(0, gui::PagedRowSetModel::kDefaultPageSize).rowCount();
        });
        QTextStream(stdout) << u"customer search %1: %2 s, stock search %1: %3 s, peak MB: %4"_s.arg(count)
                                   .arg(customerSeconds, 0, 'f', 3)
                                   .arg(stockSeconds, 0, 'f', 3)
                                   .arg(peakMegabytes(), 0, 'f', 0)
                            << '\n';
        QTextStream(stderr) << u"(%1 customer rows, %2 stock rows on the first page)"_s.arg(customerRows).arg(stockRows)
                            << '\n';
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.operation() << u": "_s << error.message() << '\n';
        return 1;
    }
    return 0;
}
