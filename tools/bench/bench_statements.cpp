// What watching statements costs: the same small query run many times with no observer, with an
// observer that does nothing, and with the statement trace writing to a file. Not a test: it
// checks nothing, it measures.
//   velkoran-bench-statements [KAÇ_KEZ] [--odbc]
#include "BenchSupport.h"
#include "db/Query.h"
#include "db/StatementTrace.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

class Silent : public db::StatementObserver
{
public:
    void finished(const db::StatementEvent&) override {}
};

// Microseconds per statement.
double timeStatements(db::Connection& connection, int times)
{
    db::Query query(connection, u"SELECT HARREFDEGER FROM HARREFNO WHERE HARREFMODUL=:pModul"_s);
    const double seconds = bench::secondsOf([&] {
        for (int i = 0; i < times; ++i)
            query.bindText(u"pModul"_s, u"3"_s).open();
    });
    return seconds * 1e6 / times;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int times = bench::readArguments(20'000).count;
    QTemporaryDir dir;
    return bench::run([&] {
        demo::DemoOptions options;
        options.invoices = 1;
        demo::DemoGenerator::createSqliteFolder(dir.path(), options);
        bench::DemoConnections pair(dir.path(), options);
        db::Connection& eta = pair.eta;
        timeStatements(eta, times / 10); // warm up
        const double bare = timeStatements(eta, times);
        double watched = 0;
        {
            Silent silent;
            db::ScopedStatementObserver scope(silent);
            watched = timeStatements(eta, times);
        }
        double traced = 0;
        {
            db::StatementTrace trace(dir.filePath(u"trace.jsonl"_s));
            traced = timeStatements(eta, times);
        }
        out << u"Sürücü: %1, %2 sorgu"_s.arg(bench::driverName()).arg(times) << '\n';
        out << u"gözlemcisiz: %1 µs/sorgu"_s.arg(bare, 0, 'f', 2) << '\n';
        out << u"boş gözlemciyle: %1 µs/sorgu"_s.arg(watched, 0, 'f', 2) << '\n';
        out << u"SQL iziyle: %1 µs/sorgu"_s.arg(traced, 0, 'f', 2) << '\n';
    });
}
