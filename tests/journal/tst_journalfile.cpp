/*
 * Checks the monthly journal file at the byte level. Tests either write raw JSON lines or append
 * real runs through RunJournal, then read the file back with JournalReader and compare the runs,
 * unreadable-line counts, permissions and recorded user. A cut final line must count as unreadable
 * without losing the runs before it, and an append after it must begin on a new line. Lines whose
 * run has no readable start line form no run. Writing through /dev/full must raise JournalError
 * naming the full disk, and each run must leave the file readable by its owner alone.
 */
#include "journal/JournalReader.h"
#include "journal/RunJournal.h"
#include "testsupport/FileBytes.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using journal::JournalRun;

namespace {

// Describes a March 2026 run; year 2026 and month 3 make the journal file 2026-03.jsonl, which the
// tests then open by that name.
journal::RunDescription march()
{
    journal::RunDescription d;
    d.etaDatabase = u"ETA_DEMO_2026"_s;
    d.vegaDatabase = u"VEGADB"_s;
    d.year = 2026;
    d.month = 3;
    d.programVersion = u"1.16"_s;
    return d;
}

// One run from its start line to its end line.
void appendRun(const QString& folder)
{
    // Each call builds its own RunJournal over the folder, so successive calls append separate
    // runs to the same month file.
    journal::RunJournal journalFile(folder);
    journalFile.start(march(), transfer::TransferSettings{}, false);
    journalFile.end(transfer::TransferContext{});
}

// Overwrites the file at path with exactly these bytes; on failure the test macros record it and
// return from this helper, not from the calling test.
void store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A complete start line for run "a", ending in a newline, from which the reader can open a run.
const QByteArray kStartA =
    R"({"event":"start","run":"a","time":"2026-04-01T09:00:00.000+03:00","kind":"transfer","user":"ayse","month":3})"
    "\n";
// An invoice line of run "a" with ETA invoice 7; the tests follow it with a cut copy of the same
// event that has no closing brace and no newline.
const QByteArray kInvoiceA = R"({"event":"invoice","run":"a","document":"K-1","outcome":"booked","etaInvoice":7})"
                             "\n";

} // namespace

// The journal file itself: how it is appended to after a fault, read back, and who may read it.
class TestJournalFile : public QObject
{
    Q_OBJECT

private slots:
    void appendAfterACutLineStartsANewLine();
    void linesWithoutTheirRunsStartMakeNoRun_data();
    void linesWithoutTheirRunsStartMakeNoRun();
    void fullDiskIsNamedAsTheCause();
    void onlyItsOwnerReadsTheJournal();
    void userIsTheSystemAccount();
};

// The disk filled in the middle of a line; space was freed and the next run appended.
void TestJournalFile::appendAfterACutLineStartsANewLine()
{
    // The file holds run a's start and invoice lines, then a fragment without a newline, as a
    // filled disk leaves it; appendRun then writes a second run after it.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"2026-03.jsonl"_s);
    store(path, kStartA + kInvoiceA + R"({"event":"invoice","run":"a","docu)");
    appendRun(folder.path());

    const journal::JournalContents contents = journal::JournalReader::read(path);
    // Only the fragment is unreadable, so the new run's start line was not glued onto it; the
    // "start glued to a cut line" data row shows that gluing would cost that run.
    QCOMPARE(contents.unreadableLines, 1);
    QCOMPARE(contents.runs.size(), 2);
    // Runs come back newest first: index 0 is the run just appended and index 1 is run a, which
    // still keeps its one invoice.
    const JournalRun& latest = contents.runs.at(0);
    QVERIFY(latest.started.isValid());
    QCOMPARE(latest.user, journal::operatingSystemUser());
    QCOMPARE(latest.etaDatabase, u"ETA_DEMO_2026"_s);
    QCOMPARE(latest.end, JournalRun::End::Completed);
    QCOMPARE(contents.runs.at(1).id, u"a"_s);
    QCOMPARE(contents.runs.at(1).invoices.size(), 1);
    // A file that ends properly gets no empty line.
    const qsizetype size = testsupport::fileBytes(path).size();
    appendRun(folder.path());
    QVERIFY(!testsupport::fileBytes(path).mid(size).startsWith('\n'));
}

void TestJournalFile::linesWithoutTheirRunsStartMakeNoRun_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<int>("unreadable");
    // Run b's invoice and end lines have no start line, so they form no run and each counts as
    // unreadable, giving 2.
    QTest::newRow("start lost") << QByteArray(kStartA + kInvoiceA +
                                              R"({"event":"invoice","run":"b","document":"K-2","outcome":"booked"})"
                                              "\n"
                                              R"({"event":"end","run":"b","examined":1,"booked":1})"
                                              "\n")
                                << QStringList{u"a"_s} << 2;
    // What an append without the newline made of a cut line: the next run's start glued to it.
    QTest::newRow("start glued to a cut line")
        << QByteArray(
               kStartA +
               R"({"event":"invoice","run":"a","docu{"event":"start","run":"c","time":"2026-04-02T09:00:00.000+03:00"})"
               "\n"
               R"({"event":"invoice","run":"c","document":"K-3","outcome":"booked"})"
               "\n")
        << QStringList{u"a"_s} << 2;
    // A cut final line alone costs one line; run a survives with the lines before it.
    QTest::newRow("cut last line") << QByteArray(kStartA + kInvoiceA + R"({"event":"invoice","run":"a","docu)")
                                   << QStringList{u"a"_s} << 1;
}

void TestJournalFile::linesWithoutTheirRunsStartMakeNoRun()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, runs);
    QFETCH(int, unreadable);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"2026-03.jsonl"_s);
    store(path, text);
    const journal::JournalContents contents = journal::JournalReader::read(path);
    QStringList ids;
    // Ids are collected in reader order, so comparing the whole list also proves that no extra run
    // appears.
    for (const JournalRun& run : contents.runs)
        ids.append(run.id);
    QCOMPARE(ids, runs);
    QCOMPARE(contents.unreadableLines, unreadable);
}

void TestJournalFile::fullDiskIsNamedAsTheCause()
{
    // /dev/full accepts an open but fails every write for lack of space; where it does not exist
    // the test is skipped.
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("no /dev/full here");
    QTemporaryDir folder;
    // The month's journal path becomes a symlink to /dev/full, so the journal's writes land on the
    // full device.
    QVERIFY(QFile::link(u"/dev/full"_s, folder.filePath(u"2026-03.jsonl"_s)));
    journal::RunJournal journalFile(folder.path());
    try {
        // Starting must throw instead of letting a run begin unjournaled, and the message must
        // carry the disk-full text so that the cause is named.
        journalFile.start(march(), transfer::TransferSettings{}, false);
        QFAIL("a run started on a full disk");
    } catch (const journal::JournalError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(u"(disk dolu)"_s), error.what());
    }
}

void TestJournalFile::onlyItsOwnerReadsTheJournal()
{
    QTemporaryDir folder;
    appendRun(folder.path());
    const QString path = folder.filePath(u"2026-03.jsonl"_s);
    // The group and other read and write bits; none of them may be set on the journal.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
    // A journal written by an older version is narrowed at its next run.
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | others));
    appendRun(folder.path());
    QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
}

// The environment can say anything; the journal names the account the program runs under.
void TestJournalFile::userIsTheSystemAccount()
{
    // The effective user's account entry gives the expected name, looked up before the environment
    // is changed.
    const passwd* account = getpwuid(geteuid());
    QVERIFY(account);
    // Every usual user-name variable is set to another name, so a journal that took the name from
    // the environment would record that name and fail the comparison.
    const QByteArray names[] = {"USER", "LOGNAME", "USERNAME"};
    for (const QByteArray& name : names)
        qputenv(name.constData(), "baskasi");
    QTemporaryDir folder;
    appendRun(folder.path());
    const journal::JournalContents contents = journal::JournalReader::read(folder.filePath(u"2026-03.jsonl"_s));
    QCOMPARE(contents.runs.size(), 1);
    QCOMPARE(contents.runs.at(0).user, QString::fromLocal8Bit(account->pw_name));
}

QTEST_GUILESS_MAIN(TestJournalFile)
#include "tst_journalfile.moc"
