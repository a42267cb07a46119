// Measures the stock code mapping on the embedded engine and prints one line. Not a test: it
// checks nothing, it measures.
//   velkoran-bench-mapping [N] [--odbc] [--dropdown]
// Builds a demo pair with N active VEGA stock cards and N ETA stock cards in a temporary folder;
// "fill" is what "Aktar" runs, "open" what the mapping window runs when it opens. With --dropdown
// a second line gives the time to open the ETA drop-down over the whole list.
#include "BenchSupport.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "mapping/StockMappingTable.h"
#include "mapping/gui/StockMappingDialog.h"
#include "source/SourceStatements.h"
#include "widgets/LookupDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

void insertCards(db::Connection& connection, const QString& sql, int count, const QString& prefix)
{
    db::Transaction transaction(connection);
    db::Query insert(connection, sql);
    for (int i = 0; i < count; ++i) {
        insert.bindText(u"pKod"_s, u"%1-%2  "_s.arg(prefix).arg(i, 6, 10, QLatin1Char('0')))
            .bindText(u"pAd"_s, u"%1 KARTI %2 ŞİŞE İĞNE  "_s.arg(prefix).arg(i))
            .execute();
    }
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Arguments arguments = bench::readArguments(100'000);
    const int count = arguments.count;
    const bool dropdown = arguments.options.contains(u"--dropdown"_s);
    if (count < 1 || arguments.options.size() > (dropdown ? 1 : 0)) {
        QTextStream(stderr) << u"Kullanım: velkoran-bench-mapping [N] [--odbc] [--dropdown]"_s << '\n';
        return 2;
    }
    QTemporaryDir dir;
    return bench::run([&] {
        demo::DemoOptions options;
        options.empty = true;
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        bench::DemoConnections pair(dir.path(), options);
        db::Connection& eta = pair.eta;
        db::Connection& vega = pair.vega;
        insertCards(vega,
                    u"INSERT INTO "_s + source::sql::vegaFirmTable(options.firmPrefix, u"TBLSTOKLAR"_s) +
                        u" (STOKKODU,MALINCINSI,AKTIF) VALUES (:pKod,:pAd,0)"_s,
                    count, u"VG"_s);
        insertCards(eta, u"INSERT INTO STKKART (STKKOD,STKCINSI) VALUES (:pKod,:pAd)"_s, count, u"ETA"_s);

        const db::RowSet vegaCards = db::Query(vega, source::sql::vegaStockList(options.firmPrefix)).open();
        QElapsedTimer timer;
        timer.start();
        mapping::StockMappingTable(eta).createAndFill(vegaCards);
        const double fill = bench::seconds(timer);

        mapping::gui::StockMappingDialog window(eta, vega);
        window.setVegaFirmPrefix([&options] { return options.firmPrefix; });
        timer.restart();
        window.loadLists();
        const double open = bench::seconds(timer);
        out << u"fill %1: %2 s, open %1: %3 s, peak MB: %4"_s.arg(count)
                   .arg(fill, 0, 'f', 2)
                   .arg(open, 0, 'f', 2)
                   .arg(bench::peakMegabytes(), 0, 'f', 0)
            << '\n';

        if (dropdown) {
            const widgets::LookupList list(window.lists().etaCards(), u"STKKOD"_s, {u"STKCINSI"_s, u"STKKOD"_s});
            widgets::LookupEdit edit(&list, 260);
            edit.show();
            timer.restart();
            edit.showList();
            QCoreApplication::processEvents();
            const double shown = bench::seconds(timer);
            timer.restart();
            edit.setText(u"99"_s);
            emit edit.textEdited(u"99"_s);
            QCoreApplication::processEvents();
            out << u"dropdown %1: %2 s, narrowed to %3 rows: %4 s"_s.arg(list.size())
                       .arg(shown, 0, 'f', 3)
                       .arg(edit.popup()->model()->rowCount())
                       .arg(bench::seconds(timer), 0, 'f', 3)
                << '\n';
        }
    });
}
