// Builds a demo company with N customers and N stock cards in a temporary folder and times a
// two-letter title search and a two-letter stock name search through the browsers' own classes,
// as the windows run them (the stock search up to the first page the grid shows). Not a test: it
// checks nothing, it measures.
//   velkoran-bench-browse [N] [--odbc]
#include "BenchSupport.h"
#include "browse/CustomerSearch.h"
#include "browse/StockSearch.h"
#include "widgets/PagedRowSetModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = bench::readArguments(100'000).count;
    demo::DemoOptions options;
    options.customers = count;
    options.stockCards = count;
    QTemporaryDir dir;
    return bench::run([&] {
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        bench::DemoConnections pair(dir.path(), options);

        const browse::CustomerSearch customers(pair.eta);
        int customerRows = 0;
        const double customerSeconds = bench::secondsOf([&] { customerRows = customers.byTitle(u"ka"_s)->rowCount(); });
        browse::StockSearch stock(pair.eta);
        int stockRows = 0;
        const double stockSeconds = bench::secondsOf([&] {
            stock.setCriteria({u"ka"_s, u"STKCINSI"_s, browse::sql::Combinator::And, QString(), u"STKOZKOD1"_s});
            stockRows = stock.page(0, widgets::PagedRowSetModel::kDefaultPageSize).rowCount();
        });
        QTextStream(stdout) << u"customer search %1: %2 s, stock search %1: %3 s, peak MB: %4"_s.arg(count)
                                   .arg(customerSeconds, 0, 'f', 3)
                                   .arg(stockSeconds, 0, 'f', 3)
                                   .arg(bench::peakMegabytes(), 0, 'f', 0)
                            << '\n';
        QTextStream(stderr) << u"(%1 customer rows, %2 stock rows on the first page)"_s.arg(customerRows).arg(stockRows)
                            << '\n';
    });
}
