// Generates a demo data set into a temporary folder and prints how long it took. Not a test: it
// checks nothing, it measures.
//   velkoran-bench-demo [FATURA_SAYISI] [--odbc]
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    demo::DemoOptions options;
    options.invoices = bench::readArguments(100'000).count;
    QTemporaryDir dir;
    return bench::run([&] {
        const double seconds = bench::secondsOf([&] { demo::DemoGenerator::createSqliteFolder(dir.path(), options); });
        bench::DemoConnections pair(dir.path(), options);
        const int headers =
            bench::rowCount(pair.vega, options.firmPrefix + options.periodPrefix + u"TBLSATFATBASLIK"_s);
        const int lines = bench::rowCount(pair.vega, options.firmPrefix + options.periodPrefix + u"TBLSATFATHAREKET"_s);
        out << u"Sürücü: %1"_s.arg(bench::driverName()) << '\n';
        out << u"%1 fatura, %2 fatura satırı: %3 s"_s.arg(headers).arg(lines).arg(seconds, 0, 'f', 2) << '\n';
        out << u"%1 fatura satırı/s, %2 fatura+satır/s"_s.arg(lines / seconds, 0, 'f', 0)
                   .arg((headers + lines) / seconds, 0, 'f', 0)
            << '\n';
    });
}
