// Measures the stock code mapping on the embedded engine and prints one line. Not a test: it
// checks nothing, it measures.
//   velkoran-bench-mapping [N] [--odbc] [--dropdown]
// Builds a demo pair with N active VEGA stock cards and N ETA stock cards in a temporary folder;
// "fill" is what "Aktar" runs, "open" what the mapping window runs when it opens. With --dropdown
// a second line gives the time to open the ETA drop-down over the whole list.
#include "app/gui/LookupDelegate.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/Transaction.h"
#include "mapping/StockMappingTable.h"
#include "mapping/gui/TStokSET1.h"
#include "source/SourceStatements.h"
#include "tools/demo/DemoGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

// The most memory the process held, in megabytes, where the system tells it.
QString peakMegabytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return u"?"_s;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::number(line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
    }
    return u"?"_s;
}

double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    int count = 100'000;
    bool dropdown = false;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else if (argument == u"--dropdown"_s)
            dropdown = true;
        else
            count = argument.toInt();
    }
    if (count < 1) {
        QTextStream(stderr) << u"Kullanım: velkoran-bench-mapping [N] [--odbc] [--dropdown]"_s << '\n';
        return 2;
    }
    QTemporaryDir dir;
    try {
        demo::DemoOptions options;
        options.empty = true;
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + dir.path();
        settings.database = demo::DemoGenerator::etaDatabaseName(options);
        db::Connection eta(u"bench-eta"_s, db::Connection::Role::Eta);
        eta.open(settings);
        settings.database = options.vegaDatabase;
        db::Connection vega(u"bench-vega"_s, db::Connection::Role::Vega);
        vega.open(settings);
        insertCards(vega,
                    u"INSERT INTO "_s + source::sql::vegaFirmTable(options.firmPrefix, u"TBLSTOKLAR"_s) +
                        u" (STOKKODU,MALINCINSI,AKTIF) VALUES (:pKod,:pAd,0)"_s,
                    count, u"VG"_s);
        insertCards(eta, u"INSERT INTO STKKART (STKKOD,STKCINSI) VALUES (:pKod,:pAd)"_s, count, u"ETA"_s);

        const db::RowSet vegaCards = db::Query(vega, source::sql::vegaStockList(options.firmPrefix)).open();
        QElapsedTimer timer;
        timer.start();
        mapping::StockMappingTable(eta).createAndFill(vegaCards);
        const double fill = seconds(timer);

        TStokSET1 window(eta, vega);
        window.setVegaFirmPrefix([&options] { return options.firmPrefix; });
        timer.restart();
        window.loadLists();
        const double open = seconds(timer);
        out << u"fill %1: %2 s, open %1: %3 s, peak MB: %4"_s.arg(count)
                   .arg(fill, 0, 'f', 2)
                   .arg(open, 0, 'f', 2)
                   .arg(peakMegabytes())
            << '\n';

        if (dropdown) {
            const gui::LookupList list(window.lists().qETASTK(), u"STKKOD"_s, {u"STKCINSI"_s, u"STKKOD"_s});
            gui::LookupEdit edit(&list, 260);
            edit.show();
            timer.restart();
            edit.showList();
            QCoreApplication::processEvents();
            const double shown = seconds(timer);
            timer.restart();
            edit.setText(u"99"_s);
            emit edit.textEdited(u"99"_s);
            QCoreApplication::processEvents();
            out << u"dropdown %1: %2 s, narrowed to %3 rows: %4 s"_s.arg(list.size())
                       .arg(shown, 0, 'f', 3)
                       .arg(edit.popup()->model()->rowCount())
                       .arg(seconds(timer), 0, 'f', 3)
                << '\n';
        }
    } catch (const db::SqlError& error) {
        QTextStream(stderr) << error.operation() << u": "_s << error.message() << '\n';
        return 1;
    }
    return 0;
}
