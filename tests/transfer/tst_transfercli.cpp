#include "app/IniFile.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "journal/JournalReader.h"
#include "source/SourceStatements.h"
#include "testsupport/FileBytes.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "tools/demo/DemoGenerator.h"
#include "transfer/TransferEngine.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kInvoices = 1200;
constexpr int kMonth = 5;
constexpr int kStoppedMonth = 7;
constexpr int kPreviewMonth = 4;

int single(db::Connection& connection, const QString& sql)
{
    db::Query query(connection, sql);
    return query.open().row(0).integer(u"N"_s);
}

// Every file of the folder, with its digest.
QMap<QString, QByteArray> digests(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, QCryptographicHash::hash(testsupport::fileBytes(path), QCryptographicHash::Sha256));
    }
    return files;
}

// The exit status a run ends with: 2 where its journal names invoices it left unbooked.
int statusOf(const journal::JournalRun& run)
{
    for (const journal::JournalInvoice& invoice : run.invoices) {
        if (invoice.outcome && !transfer::isSettled(*invoice.outcome))
            return 2;
    }
    return 0;
}

QStringList outputLines(QProcess* process)
{
    return QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// velkoran-cli transfer as the operator runs it: by its arguments, its output and its exit code.
class TestTransferCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transfersTheMonthAndWritesNoSettings();
    void badMonthIsAnError();
    void killedRunIsFinishedByTheNextOne();
    void signalStopsTheRunAfterTheBatchInHand();
    void previewWritesNothingAndShowsWhatTheRunBooks();
    // Last: the mapping table stays dropped.
    void missingMappingTableStopsBeforeTheRun();

private:
    journal::JournalContents journal(int month) const;
    void verifyJournalEndsAtTheLastBooking(int bookedByTheRun);
    void openConnections();

    QProcess* start(const QStringList& arguments);
    QStringList arguments() const;

    QTemporaryDir m_dir;
    QTemporaryDir m_data; // the program's data folder: the run journal
    demo::DemoOptions m_options;
    QString m_settings;
    QString m_server;
    std::unique_ptr<db::Connection> m_eta;
    std::unique_ptr<db::Connection> m_vega;
};

void TestTransferCli::initTestCase()
{
    m_options.invoices = kInvoices;
    demo::DemoGenerator::createSqliteFolder(m_dir.path(), m_options);
    testsupport::InMemoryCredentialStore store;
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
    app::LoginSettings login;
    login.etaServer = u"sqlite:"_s + m_dir.path();
    login.etaFirm = m_options.etaFirm;
    login.etaPeriod = m_options.etaPeriod;
    login.vegaServer = login.etaServer;
    login.vegaDatabase = m_options.vegaDatabase;
    const app::SettingsFile file(m_settings, store);
    file.writeLogin(login, QDate(2026, 4, 1));
    file.writeListing(QString(), u"SMMM Ayşe"_s, u" 1-Ocak"_s);
    m_server = login.etaServer;
    openConnections();
}

void TestTransferCli::openConnections()
{
    db::ConnectionSettings settings;
    settings.server = m_server;
    settings.database = demo::DemoGenerator::etaDatabaseName(m_options);
    m_eta = std::make_unique<db::Connection>(u"eta"_s, db::Connection::Role::Eta);
    m_eta->open(settings);
    settings.database = m_options.vegaDatabase;
    m_vega = std::make_unique<db::Connection>(u"vega"_s, db::Connection::Role::Vega);
    m_vega->open(settings);
}

QStringList TestTransferCli::arguments() const
{
    return {u"transfer"_s, u"--settings"_s, m_settings, u"--count"_s, u"100000"_s, u"--series"_s, QString()};
}

journal::JournalContents TestTransferCli::journal(int month) const
{
    // The file is named for the invoices' year, whatever year the demo gives them.
    const QDir folder(m_data.filePath(u"Velkoran/journal"_s));
    const QStringList files = folder.entryList({u"*-%1.jsonl"_s.arg(month, 2, 10, QLatin1Char('0'))}, QDir::Files);
    if (files.size() != 1)
        return {};
    return journal::JournalReader::read(folder.filePath(files.first()));
}

QProcess* TestTransferCli::start(const QStringList& arguments)
{
    auto* process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, m_data.path());
    process->setProcessEnvironment(environment);
    process->start(qEnvironmentVariable("VELKORAN_CLI"), arguments);
    process->waitForStarted();
    return process;
}

void TestTransferCli::transfersTheMonthAndWritesNoSettings()
{
    const QByteArray before = testsupport::fileBytes(m_settings);
    QProcess* process = start(arguments() + QStringList{u"--month"_s, u"3"_s});
    QVERIFY(process->waitForFinished(120000));
    const QStringList out = QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(process->exitCode(), statusOf(journal(3).runs.first()));
    QVERIFY(!out.isEmpty());
    QVERIFY2(out.last().startsWith(u"Toplam:"_s), qPrintable(out.last()));
    QCOMPARE(testsupport::fileBytes(m_settings), before);
    QCOMPARE(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS WHERE FATFISHAZKOD='SMMM Ayşe'"_s),
             out.last().section(u"Kayıt: "_s, 1).toInt());

    // Before the counts, the invoices left out by reason, as the window's end-of-run box counts them.
    int notFound = 0;
    int alreadyInEta = 0;
    // The run held by value: a loop over a member of the temporary contents would read freed memory.
    const journal::JournalRun run = journal(3).runs.first();
    for (const journal::JournalInvoice& invoice : run.invoices) {
        notFound += invoice.outcome == transfer::InvoiceOutcome::Kind::CustomerNotFound ? 1 : 0;
        alreadyInEta += invoice.outcome == transfer::InvoiceOutcome::Kind::AlreadyInEta ? 1 : 0;
    }
    QVERIFY(notFound > 0);
    const qsizetype reasons = out.indexOf(u"Cari bulunamadı: %1 fatura"_s.arg(notFound));
    QVERIFY2(reasons > 0, qPrintable(out.mid(out.size() - 6).join(u'\n')));
    for (const QString& line : out.mid(reasons, out.size() - 1 - reasons))
        QVERIFY2(line.endsWith(u" fatura"_s) && !line.contains(u'\t'), qPrintable(line));
    const QString inEta = u"ETA'da zaten kayıtlı (yalnızca VEGA'da işaretlendi): %1 fatura"_s.arg(alreadyInEta);
    QCOMPARE(out.mid(reasons).contains(inEta), alreadyInEta > 0);
}

void TestTransferCli::badMonthIsAnError()
{
    QProcess* process = start(arguments() + QStringList{u"--month"_s, u"13"_s});
    QVERIFY(process->waitForFinished(60000));
    QCOMPARE(process->exitCode(), 1);
    QVERIFY(!QString::fromUtf8(process->readAllStandardError()).isEmpty());
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
}

// The killed run's journal names every invoice committed before the kill, the last one last, and no more;
// at most the last batch is uncertain.
void TestTransferCli::verifyJournalEndsAtTheLastBooking(int bookedByTheRun)
{
    const journal::JournalContents killed = journal(kMonth);
    QVERIFY(!killed.runs.isEmpty());
    const journal::JournalRun& run = killed.runs.first();
    QVERIFY(!run.preview);
    QCOMPARE(run.end, journal::JournalRun::End::Unfinished);
    QVERIFY(!run.invoices.isEmpty());
    // Only the last batch may be uncertain: the kill came between its booking lines and its invoices' own
    // lines. Its invoices come last and count where ETA has them.
    db::Query header(*m_eta, u"SELECT FATFISREFNO FROM FATFIS WHERE FATFISREFNO=:pRef"_s);
    QList<journal::JournalInvoice> booked;
    int uncertain = 0;
    for (const journal::JournalInvoice& invoice : run.invoices) {
        QVERIFY2(!invoice.confirmed || uncertain == 0, qPrintable(invoice.document));
        if (!invoice.confirmed)
            ++uncertain;
        if (invoice.outcome != transfer::InvoiceOutcome::Kind::Booked)
            continue;
        header.bindInt(u"pRef"_s, invoice.etaInvoice);
        const bool inEta = !header.open().isEmpty();
        QVERIFY2(inEta || !invoice.confirmed, qPrintable(invoice.document));
        if (inEta)
            booked.append(invoice);
    }
    QVERIFY(uncertain <= transfer::TransferSettings::kDefaultBatchSize);
    QCOMPARE(booked.size(), bookedByTheRun);
    db::Query lastQuery(*m_eta, u"SELECT TOP 1 FATFISREFNO,FATFISSTKREFNO,FATFISCARREFNO,FATFISEVRAKNO1 FROM FATFIS "
                                u"ORDER BY FATFISREFNO DESC"_s);
    const db::RowSet lastRows = lastQuery.open();
    const db::Row last = lastRows.row(0);
    QCOMPARE(booked.last().document, last.text(u"FATFISEVRAKNO1"_s));
    QCOMPARE(booked.last().etaInvoice, last.integer(u"FATFISREFNO"_s));
    QCOMPARE(booked.last().stockSlip, last.integer(u"FATFISSTKREFNO"_s));
    QCOMPARE(booked.last().customerSlip, last.integer(u"FATFISCARREFNO"_s));
}

// Killed in the middle of a long run, then run again: every invoice booked once, none flagged
// without its booking.
void TestTransferCli::killedRunIsFinishedByTheNextOne()
{
    // Batches of a few invoices, so that the run is still going when the kill comes.
    app::IniFile(m_settings).write(u"Aktarim"_s, u"Parti"_s, u"5"_s);
    const auto restore = qScopeGuard([this] { app::IniFile(m_settings).write(u"Aktarim"_s, u"Parti"_s, QString()); });
    const QString month = QString::number(kMonth);
    const int before = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);
    QProcess* process = start(arguments() + QStringList{u"--month"_s, month});
    QTRY_VERIFY_WITH_TIMEOUT(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) >= before + 5, 60000);
    QCOMPARE(process->state(), QProcess::Running);
    process->kill();
    QVERIFY(process->waitForFinished(10000));
    const int afterKill = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);
    verifyJournalEndsAtTheLastBooking(afterKill - before);

    QProcess* again = start(arguments() + QStringList{u"--month"_s, month});
    QVERIFY(again->waitForFinished(120000));
    QCOMPARE(again->exitCode(), statusOf(journal(kMonth).runs.first()));
    QVERIFY(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) > afterKill);

    QCOMPARE(single(*m_eta, u"SELECT COUNT(*) AS N FROM (SELECT FATFISEVRAKNO1 FROM FATFIS "
                            u"GROUP BY FATFISEVRAKNO1,FATFISCARKOD,FATFISTAR HAVING COUNT(*)>1) D"_s),
             0);
    const QString headers =
        source::sql::vegaPeriodTable(m_options.firmPrefix, m_options.periodPrefix, u"TBLSATFATBASLIK"_s);
    db::Query flagged(*m_vega, u"SELECT BELGENO FROM "_s + headers + u" WHERE ENTEGRE=1"_s);
    const db::RowSet rows = flagged.open();
    db::Query booked(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS WHERE FATFISEVRAKNO1=:pNo"_s);
    for (int i = 0; i < rows.rowCount(); ++i) {
        booked.bindText(u"pNo"_s, rows.row(i).text(u"BELGENO"_s));
        QVERIFY2(booked.open().row(0).integer(u"N"_s) == 1, qPrintable(rows.row(i).text(u"BELGENO"_s)));
    }
    // Nothing left but what the run logs as not booked.
    QProcess* third = start(arguments() + QStringList{u"--month"_s, month});
    QVERIFY(third->waitForFinished(120000));
    QCOMPARE(third->exitCode(), statusOf(journal(kMonth).runs.first()));
    const QString last = QString::fromUtf8(third->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).last();
    QVERIFY2(last.endsWith(u" Kayıt: 0"_s), qPrintable(last));
}

// SIGTERM (as SIGINT) ends the run after the batch in hand: exit status 2, everything booked is
// flagged and journaled, and the journal says where the run stopped.
void TestTransferCli::signalStopsTheRunAfterTheBatchInHand()
{
    // Batches of one invoice, so that the run is still going when the signal comes.
    app::IniFile(m_settings).write(u"Aktarim"_s, u"Parti"_s, u"1"_s);
    const auto restore = qScopeGuard([this] { app::IniFile(m_settings).write(u"Aktarim"_s, u"Parti"_s, QString()); });
    const QString flagged =
        u"SELECT COUNT(*) AS N FROM "_s +
        source::sql::vegaPeriodTable(m_options.firmPrefix, m_options.periodPrefix, u"TBLSATFATBASLIK"_s) +
        u" WHERE ENTEGRE=1 AND MONTH(TARIH)=%1"_s.arg(kStoppedMonth);
    const int flaggedBefore = single(*m_vega, flagged);
    const int before = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);
    QProcess* process = start(arguments() + QStringList{u"--month"_s, QString::number(kStoppedMonth)});
    QTRY_VERIFY_WITH_TIMEOUT(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) >= before + 2, 60000);
    process->terminate();
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 2);
    const QStringList lines = outputLines(process);
    // The line that says where the run stopped, then at most the counts by reason and the run's counts.
    const auto stopped = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(u"Aktarım istek üzerine durduruldu: "_s);
    });
    QVERIFY2(stopped != lines.cend(), qPrintable(lines.join(u'\n')));
    for (auto after = stopped + 1; after != lines.cend() - 1; ++after)
        QVERIFY2(after->endsWith(u" fatura"_s), qPrintable(*after));
    QVERIFY(lines.last().startsWith(u"Toplam:"_s));
    const int booked = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s) - before;

    const journal::JournalContents contents = journal(kStoppedMonth);
    QCOMPARE(contents.runs.size(), 1);
    const journal::JournalRun& run = contents.runs.first();
    QCOMPARE(run.end, journal::JournalRun::End::Completed);
    QVERIFY(run.stoppedAfter > 0 && run.stoppedAfter < run.rowsToVisit);
    QCOMPARE(run.booked, booked);
    for (const journal::JournalInvoice& invoice : run.invoices)
        QVERIFY2(invoice.confirmed, qPrintable(invoice.document));
    QCOMPARE(single(*m_vega, flagged), flaggedBefore + booked);
}

// --dry-run lists what the run then books, invoice for invoice, and leaves every file as it was; both
// are recorded in the journal, the run with its ETA numbers.
void TestTransferCli::previewWritesNothingAndShowsWhatTheRunBooks()
{
    const QString month = QString::number(kPreviewMonth);
    // Closed, so that every earlier write is in the database files themselves.
    m_eta.reset();
    m_vega.reset();
    const QMap<QString, QByteArray> before = digests(m_dir.path());
    QProcess* preview = start(arguments() + QStringList{u"--month"_s, month, u"--dry-run"_s});
    QVERIFY(preview->waitForFinished(120000));
    QCOMPARE(preview->exitCode(), statusOf(journal(kPreviewMonth).runs.first()));
    QCOMPARE(digests(m_dir.path()), before);
    openConnections();
    QStringList lines = outputLines(preview);
    QVERIFY(lines.size() > 1);
    const QString summary = lines.takeLast();
    QVERIFY2(summary.startsWith(u"Toplam:"_s) && !summary.contains(u'\t'), qPrintable(summary));
    // The counts by reason stand before the summary; the invoices' lines have tabs.
    QStringList reasons;
    while (!lines.isEmpty() && !lines.last().contains(u'\t'))
        reasons.prepend(lines.takeLast());
    QStringList previewed;
    for (const QString& line : std::as_const(lines)) {
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 5);
        // "Uyarı": booked, with a line without an ETA card named in the reason.
        if (fields.at(1) == u"Aktarılacak"_s || fields.at(1) == u"Uyarı"_s)
            previewed.append(fields.at(0));
        if (fields.at(1) != u"Aktarılacak"_s)
            QVERIFY2(!fields.at(4).isEmpty(), qPrintable(line)); // a reason for every invoice left out or warned
    }
    QVERIFY(!previewed.isEmpty());

    QProcess* run = start(arguments() + QStringList{u"--month"_s, month});
    QVERIFY(run->waitForFinished(120000));
    QCOMPARE(run->exitCode(), statusOf(journal(kPreviewMonth).runs.first()));
    // The run ends as its preview did: the same counts by reason, the same summary.
    const QStringList ran = outputLines(run);
    QCOMPARE(ran.mid(ran.size() - 1 - reasons.size()), reasons + QStringList{summary});

    const journal::JournalContents contents = journal(kPreviewMonth);
    QCOMPARE(contents.runs.size(), 2);
    QVERIFY(contents.runs.at(1).preview);
    QCOMPARE(contents.runs.at(1).invoices.size(), lines.size());
    const journal::JournalRun& recorded = contents.runs.at(0);
    QVERIFY(!recorded.preview);
    QCOMPARE(recorded.end, journal::JournalRun::End::Completed);
    QStringList booked;
    db::Query header(*m_eta, u"SELECT FATFISEVRAKNO1 FROM FATFIS WHERE FATFISREFNO=:pRef"_s);
    for (const journal::JournalInvoice& invoice : recorded.invoices) {
        if (invoice.outcome != transfer::InvoiceOutcome::Kind::Booked)
            continue;
        booked.append(invoice.document);
        header.bindInt(u"pRef"_s, invoice.etaInvoice);
        const db::RowSet rows = header.open();
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.row(0).text(u"FATFISEVRAKNO1"_s), invoice.document);
    }
    QCOMPARE(booked, previewed);
}

// The command line lists as the window does: the stock mapping lists first, so without the mapping
// table it stops with the server's message before a run begins (nothing booked, nothing journaled).
void TestTransferCli::missingMappingTableStopsBeforeTheRun()
{
    constexpr int month = 6;
    const int before = single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s);
    db::Query(*m_eta, u"DROP TABLE ETA_MASTERV8.dbo.KRV_VEGASTKGRUP"_s).execute();
    for (const QStringList& extra : {QStringList{}, QStringList{u"--dry-run"_s}}) {
        QProcess* process = start(arguments() + QStringList{u"--month"_s, QString::number(month)} + extra);
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 1);
        const QString error = QString::fromUtf8(process->readAllStandardError());
        QVERIFY2(error.contains(u"KRV_VEGASTKGRUP"_s), qPrintable(error));
    }
    QCOMPARE(single(*m_eta, u"SELECT COUNT(*) AS N FROM FATFIS"_s), before);
    QVERIFY(journal(month).runs.isEmpty());
}

QTEST_GUILESS_MAIN(TestTransferCli)
#include "tst_transfercli.moc"
