// Builds a demo pair of N invoices in a temporary folder, lists and transfers them through the
// classes the program uses, and prints one line of figures. Not a test: it checks nothing, it measures.
//   velkoran-bench-transfer [N] [--lines L] [--odbc] [--batch B] [--round-trip-ms R] [--profile] [--versus-one]
// N defaults to 10,000 invoices, L to 10 lines per invoice, B to the program's batch size. R adds R
// milliseconds to every statement that reaches a connection, transaction steps included: a network
// between the program and its servers. The temporary folder is under TMPDIR.
// --profile adds the processor time of the transfer and the time spent per statement, most first.
// --versus-one times the same transfer once more with batches of one invoice, on another copy of the pair, and
// prints its rate and how many times faster the batches were.
// The transfer is timed as the program runs it, with nothing watching its statements; they are counted
// (and profiled) in a second pass over a copy of the same pair.
#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/StatementObserver.h"
#include "source/InvoiceListing.h"
#include "tools/demo/DemoGenerator.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Counts the statements each connection is sent, transaction steps included.
// With profile set, also the time spent per statement text.
class StatementCounter : public db::StatementObserver
{
public:
    struct Time
    {
        qint64 count = 0;
        double milliseconds = 0;
    };
    qint64 eta = 0;
    qint64 vega = 0;
    bool profile = false;
    QMap<QString, Time> times;

    void finished(const db::StatementEvent& event) override
    {
        ++(event.connection == u"VEGA"_s ? vega : eta);
        if (!profile)
            return;
        Time& time = times[event.connection + u" "_s + event.statement.simplified().left(60)];
        ++time.count;
        time.milliseconds += event.milliseconds;
    }
};

// What the run books, and the statements the plain per-row walk (one statement per lookup and per
// row, nothing read once per run, every accounting group probed for every line) would send for the
// same invoices: per booked invoice three number draws, the customer lookup, the header and its
// counter, the VEGA flag, the identity read for an 11-character tax number, the stock slip's draw,
// insert and counter, the lines read, per line the mapping, card and group reads, one VEGA probe per
// group and the line insert, per stock movement the mapping and card read again and the insert, and
// the customer slip's draw, two inserts, counter and card totals; per invoice whose customer is not
// found the three draws and the lookup; per run one read of the groups.
class PerRowTally : public transfer::TransferObserver
{
public:
    explicit PerRowTally(qint64 groups) : m_groups(groups) {}

    qint64 statements = 0;
    qint64 booked = 0;

    void log(const QString&) override {}
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override
    {
        using Kind = transfer::InvoiceOutcome::Kind;
        if (outcome.kind == Kind::CustomerNotFound)
            statements += 4;
        if (outcome.kind != Kind::Booked)
            return;
        ++booked;
        const qint64 lines = outcome.booking->writesOf(transfer::BookingStatement::FatHar).size();
        const qint64 movements = outcome.booking->writesOf(transfer::BookingStatement::StkHar).size();
        const qint64 identityRead = outcome.invoice.TAXNR.size() == 11 ? 1 : 0;
        statements += 7 + identityRead + 3 + 1 + lines * (4 + m_groups) + movements * 3 + 5;
    }
    void runStarted() { ++statements; }

private:
    qint64 m_groups;
};

// Every statement waits R milliseconds before it runs, as a round trip to a server would.
class RoundTrip : public db::StatementObserver
{
public:
    explicit RoundTrip(int milliseconds) : m_milliseconds(milliseconds) {}
    void aboutToRun(const db::StatementEvent&) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_milliseconds));
    }
    void finished(const db::StatementEvent&) override {}

private:
    int m_milliseconds;
};

struct Options
{
    demo::DemoOptions demo;
    int batchSize = transfer::TransferSettings::kDefaultBatchSize;
    int roundTripMilliseconds = 0;
    bool versusOne = false;
};

struct Figures
{
    qint64 booked = 0;
    qint64 perRowStatements = 0;
    double listSeconds = 0;
    double transferSeconds = 0;
    double transferCpuSeconds = 0; // the process's processor time: steadier than the clock on a busy machine
    double peakMegabytes = 0;
};

db::RowSet listMonth(db::Connection& vega, const demo::DemoOptions& options, int month)
{
    source::ListingFilter filter;
    filter.count = options.invoices;
    filter.seriesPattern = u"%"_s;
    filter.month = month;
    return source::InvoiceListing::invoices(vega, filter, {options.firmPrefix, options.periodPrefix});
}

// A month at a time, as an office transfers, with WATCHER seeing every statement: the counter, the
// modelled network, or none as the program runs (watching costs time).
Figures listAndTransfer(db::Connection& eta, db::Connection& vega, const Options& run, db::StatementObserver* watcher)
{
    const demo::DemoOptions& options = run.demo;
    transfer::TransferSettings settings;
    settings.firmPrefix = options.firmPrefix;
    settings.periodPrefix = options.periodPrefix;
    settings.accountant = u"DEMO"_s;
    settings.batchSize = run.batchSize;
    transfer::TransferEngine engine(eta, vega);
    PerRowTally tally(bench::rowCount(eta, u"ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP"_s));
    Figures figures;
    QElapsedTimer timer;
    for (int month = 1; month <= 12; ++month) {
        timer.start();
        const db::RowSet rows = listMonth(vega, options, month);
        figures.listSeconds += timer.nsecsElapsed() / 1e9;
        tally.runStarted();
        std::optional<db::ScopedStatementObserver> watching;
        if (watcher)
            watching.emplace(*watcher);
        const std::clock_t cpu = std::clock();
        timer.start();
        engine.run(rows, 0, settings, tally);
        figures.transferSeconds += timer.nsecsElapsed() / 1e9;
        figures.transferCpuSeconds += double(std::clock() - cpu) / CLOCKS_PER_SEC;
    }
    figures.booked = tally.booked;
    figures.perRowStatements = tally.statements;
    figures.peakMegabytes = bench::peakMegabytes();
    return figures;
}

QString figureLine(const Figures& f, const StatementCounter& counted, int lines)
{
    const double booked = qMax<qint64>(1, f.booked);
    return u"invoices %1, lines %2, list %3 s, transfer %4 s, %5 invoices/s, statements per invoice ETA %6 VEGA %7 "
           u"(algorithm %8), peak MB %9"_s.arg(f.booked)
               .arg(lines)
               .arg(f.listSeconds, 0, 'f', 2)
               .arg(f.transferSeconds, 0, 'f', 2)
               .arg(f.booked / f.transferSeconds, 0, 'f', 0)
               .arg(counted.eta / booked, 0, 'f', 1)
               .arg(counted.vega / booked, 0, 'f', 1)
               .arg(f.perRowStatements / booked, 0, 'f', 1)
               .arg(f.peakMegabytes, 0, 'f', 0);
}

// The statements that took the most time, most first.
void printProfile(const StatementCounter& counter, const Figures& figures)
{
    QList<std::pair<QString, StatementCounter::Time>> sorted;
    for (auto it = counter.times.cbegin(); it != counter.times.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.milliseconds > b.second.milliseconds; });
    QTextStream out(stdout);
    out << u"transfer processor time %1 s"_s.arg(figures.transferCpuSeconds, 0, 'f', 2) << '\n';
    for (const auto& [statement, time] : sorted)
        out << u"%1 ms %2 x %3 ms  %4"_s.arg(time.milliseconds, 9, 'f', 1)
                   .arg(time.count, 7)
                   .arg(time.milliseconds / time.count, 0, 'f', 3)
                   .arg(statement)
            << '\n';
}

Options parseArguments(StatementCounter& counter)
{
    Options options;
    options.demo.invoices = 10'000;
    options.demo.linesPerInvoice = 10;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool valued = i + 1 < arguments.size();
        if (arguments.at(i) == u"--odbc"_s)
            db::Connection::setSqliteOverOdbc(true);
        else if (arguments.at(i) == u"--profile"_s)
            counter.profile = true;
        else if (arguments.at(i) == u"--versus-one"_s)
            options.versusOne = true;
        else if (arguments.at(i) == u"--lines"_s && valued)
            options.demo.linesPerInvoice = arguments.at(++i).toInt();
        else if (arguments.at(i) == u"--batch"_s && valued)
            options.batchSize = qMax(1, arguments.at(++i).toInt());
        else if (arguments.at(i) == u"--round-trip-ms"_s && valued)
            options.roundTripMilliseconds = qMax(0, arguments.at(++i).toInt());
        else
            options.demo.invoices = arguments.at(i).toInt();
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    StatementCounter counter;
    const Options options = parseArguments(counter);
    RoundTrip roundTrip(options.roundTripMilliseconds);
    QTemporaryDir dir;
    QTemporaryDir copy;
    QTemporaryDir one;
    return bench::run([&] {
        demo::DemoGenerator::createSqliteFolder(dir.path(), options.demo);
        // The same invoices once more, for the pass that counts the statements.
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files)) {
            QFile::copy(QDir(dir.path()).filePath(file), QDir(copy.path()).filePath(file));
            if (options.versusOne)
                QFile::copy(QDir(dir.path()).filePath(file), QDir(one.path()).filePath(file));
        }
        bench::DemoConnections timed(dir.path(), options.demo);
        const int linesBefore = bench::rowCount(timed.eta, u"FATHAR"_s);
        const Figures figures =
            listAndTransfer(timed.eta, timed.vega, options, options.roundTripMilliseconds > 0 ? &roundTrip : nullptr);
        const int lines = bench::rowCount(timed.eta, u"FATHAR"_s) - linesBefore;
        bench::DemoConnections counted(copy.path(), options.demo, u"bench-counted"_s);
        const Figures countedFigures = listAndTransfer(counted.eta, counted.vega, options, &counter);
        if (countedFigures.booked != figures.booked)
            throw std::runtime_error("the counting pass booked other invoices than the timed one");
        QTextStream(stdout) << figureLine(figures, counter, lines) << '\n';
        if (options.versusOne) {
            bench::DemoConnections single(one.path(), options.demo, u"bench-one"_s);
            Options byOne = options;
            byOne.batchSize = 1;
            const Figures oneByOne = listAndTransfer(single.eta, single.vega, byOne,
                                                     options.roundTripMilliseconds > 0 ? &roundTrip : nullptr);
            const double rate = figures.booked / figures.transferSeconds;
            const double oneRate = oneByOne.booked / oneByOne.transferSeconds;
            QTextStream(stdout) << u"batch 1: transfer %1 s, %2 invoices/s; batch %3 is %4 times as fast"_s
                                       .arg(oneByOne.transferSeconds, 0, 'f', 2)
                                       .arg(oneRate, 0, 'f', 0)
                                       .arg(options.batchSize)
                                       .arg(rate / oneRate, 0, 'f', 1)
                                << '\n';
        }
        if (counter.profile)
            printProfile(counter, figures);
    });
}
