/*
 * Exercises JournaledRun and JournalReader against a generated demo database pair. A preview and a
 * transfer are recorded into the month's journal and read back with their invoice outcomes and ETA
 * record numbers, and the reader's search narrows runs by document number. FailingJournal lets
 * append succeed for a set number of lines and then fail, so each data row shows where a write
 * failure stops a transfer, what it has booked by then and what the journal still holds. The
 * remaining tests feed hand-written lines to the reader to check that a torn last line is passed
 * over and that bookings, including a rolled-back batch, are matched to invoice lines by logical
 * reference.
 */
#include "testsupport/DemoPair.h"

#include "journal/JournalReader.h"
#include "journal/JournaledRun.h"
#include "testsupport/TestEngine.h"

#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;
using journal::JournalRun;
using Kind = transfer::InvoiceOutcome::Kind;

namespace {

const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// A journal whose disk fills up after a given number of lines.
class FailingJournal : public journal::RunJournal
{
public:
    // m_left starts at the number of lines that may still be written.
    FailingJournal(const QString& folder, int linesThatFit) : RunJournal(folder), m_left(linesThatFit) {}

protected:
    // Each append spends one from m_left, and once none are left it reports failure without
    // reaching the real append. With linesThatFit 2 the start and first booking lines are written
    // and the third line fails.
    bool append(const QByteArray& line) override { return m_left-- > 0 && RunJournal::append(line); }

private:
    int m_left;
};

// Three invoices of a known customer and one of an unknown one, second in the list.
QList<int> addInvoices(DemoPair& f)
{
    // J-2 is the only invoice of the unknown customer, so a transfer books J-1, J-3 and J-4 and
    // skips J-2.
    const auto [known, unknown] = f.addKnownAndUnknownCustomer();
    QList<int> invoices;
    invoices << f.addInvoice(u"J-1"_s, kDate, known, 118, 100, 118);
    invoices << f.addInvoice(u"J-2"_s, kDate, unknown, 10, 10, 10);
    invoices << f.addInvoice(u"J-3"_s, kDate.addDays(1), known, 59, 50, 59);
    invoices << f.addInvoice(u"J-4"_s, kDate.addDays(2), known, 11.8, 10, 11.8);
    // Every invoice gets the same single stock line, so only the customer decides whether it can
    // be booked.
    for (int invoice : invoices)
        f.addLine(invoice, u"V-CAY"_s, 1, 10, 18);
    return invoices;
}

journal::RunDescription description()
{
    journal::RunDescription d;
    d.etaDatabase = DemoPair::etaDatabase();
    d.vegaDatabase = DemoPair::vegaDatabase();
    d.year = 2026;
    d.month = 3;
    d.series = u"J"_s;
    d.count = 100;
    d.programVersion = u"1.16"_s;
    return d;
}

} // namespace

class TestRunJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void recordsEveryInvoiceWithItsNumbers();
    void failedWriteStopsTheRunBeforeTheNextInvoice_data();
    void failedWriteStopsTheRunBeforeTheNextInvoice();
    void tornLastLineIsPassedOver();
    void bookingsAreMatchedByInvoice();
};

void TestRunJournal::recordsEveryInvoiceWithItsNumbers()
{
    DemoPair f;
    addInvoices(f);
    QTemporaryDir folder;
    journal::RunJournal journalFile(folder.path());
    // One JournaledRun records both a preview and a real transfer over the same listing, giving
    // two runs in the file.
    journal::JournaledRun recorded(journalFile, description());
    RecordingObserver observer;
    const db::RowSet listed = f.listing();
    recorded.preview(f.eta(), f.vega(), listed, 0, f.transferSettings(), observer);
    transfer::TransferEngine engine(f.eta(), f.vega());
    recorded.transfer(engine, listed, 0, f.transferSettings(), observer);
    // The unknown customer is reported once in the preview and once in the transfer.
    QCOMPARE(observer.lines.size(), 2); // the unknown customer, once per run

    const journal::JournalContents contents = journal::JournalReader::read(journalFile.filePath(2026, 3));
    QCOMPARE(QFileInfo(journalFile.filePath(2026, 3)).fileName(), u"2026-03.jsonl"_s);
    QCOMPARE(contents.unreadableLines, 0);
    QCOMPARE(contents.runs.size(), 2);
    const JournalRun& run = contents.runs.at(0); // newest first
    QVERIFY(!run.preview);
    QVERIFY(contents.runs.at(1).preview);
    QCOMPARE(run.end, JournalRun::End::Completed);
    // Four invoices examined and three booked, J-2 being the skipped one.
    QCOMPARE(run.endText(), u"Toplam:4 Kayıt: 3"_s);
    QCOMPARE(run.accountant, u"Ayşe Yılmaz"_s);
    QCOMPARE(run.firmPrefix, DemoPair::kFirm);
    QCOMPARE(run.etaDatabase, DemoPair::etaDatabase());
    QCOMPARE(run.series, u"J"_s);
    QCOMPARE(run.month, 3);
    QVERIFY(!run.user.isEmpty());
    QCOMPARE(run.invoices.size(), 4);
    for (const journal::JournalInvoice& invoice : run.invoices) {
        if (invoice.document == u"J-2"_s) {
            QCOMPARE(invoice.outcome, Kind::CustomerNotFound);
            QCOMPARE(invoice.reason, u"J-2 nolu fatura: Yok Ltd. 9999999999 Vergi No Bulunamadı."_s);
            QCOMPARE(invoice.etaInvoice, 0);
            continue;
        }
        QCOMPARE(invoice.outcome, Kind::Booked);
        QCOMPARE(invoice.account, u"120.001"_s);
        // Each booked invoice's journaled numbers must match the header row that ETA actually
        // holds for its document: the invoice, stock slip and customer slip references.
        const db::RowSet header = DemoPair::rows(
            f.eta(), u"SELECT FATFISREFNO,FATFISSTKREFNO,FATFISCARREFNO FROM FATFIS WHERE FATFISEVRAKNO1=:n"_s,
            {{u"n"_s, invoice.document}});
        QCOMPARE(header.rowCount(), 1);
        QCOMPARE(invoice.etaInvoice, header.row(0).integer(u"FATFISREFNO"_s));
        QCOMPARE(invoice.stockSlip, header.row(0).integer(u"FATFISSTKREFNO"_s));
        QCOMPARE(invoice.customerSlip, header.row(0).integer(u"FATFISCARREFNO"_s));
    }
    // A preview names no numbers: it books none.
    for (const journal::JournalInvoice& invoice : contents.runs.at(1).invoices)
        QCOMPARE(invoice.etaInvoice, 0);

    // The lower-case j-3 matches in both runs, and each matching run keeps only that one invoice;
    // X matches no document.
    QCOMPARE(journal::JournalReader::search(contents.runs, u"j-3"_s).size(), 2);
    QCOMPARE(journal::JournalReader::search(contents.runs, u"j-3"_s).at(0).invoices.size(), 1);
    QCOMPARE(journal::JournalReader::search(contents.runs, u"X"_s).size(), 0);
}

void TestRunJournal::failedWriteStopsTheRunBeforeTheNextInvoice_data()
{
    // Lines that fit are counted from the start line. With 1, only the start fits and the first
    // booking line fails before any commit, so nothing is booked and no invoice is journaled.
    QTest::addColumn<int>("linesThatFit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("booked");
    QTest::addColumn<QStringList>("journaled"); // the journal's invoices, "?" marking one not confirmed
    // The lines: start, booking J-1, booking J-3, booking J-4 (before the batch's commits), J-1, J-2, J-3,
    // J-4 (after them), end.
    QTest::newRow("a booking's line") << 1 << u"Aktarım günlüğüne yazılamadı"_s << 0 << QStringList();
    // The second booking line fails before the batch commits: nothing is booked, yet J-1's booking
    // line remains in the file, unconfirmed.
    QTest::newRow("a later booking's line") << 2 << u"Aktarım günlüğüne yazılamadı"_s << 0 << QStringList{u"J-1?"_s};
    // The start and all three booking lines fit and the batch commits three invoices; J-1's own
    // line then fails, so the message names J-1 as booked but unrecorded, and all three bookings
    // stay unconfirmed.
    QTest::newRow("a booked invoice's line")
        << 4 << u"J-1 nolu fatura aktarıldı, ancak aktarım günlüğüne kaydedilemedi"_s << 3
        << QStringList{u"J-1?"_s, u"J-3?"_s, u"J-4?"_s};
    // J-1's line is the fifth and fits, which confirms it; J-2's skip line fails with the plain
    // message, leaving J-3 and J-4 booked but unconfirmed.
    QTest::newRow("a skipped invoice's line")
        << 5 << u"Aktarım günlüğüne yazılamadı"_s << 3 << QStringList{u"J-1"_s, u"J-3?"_s, u"J-4?"_s};
    // Eight lines fit, so every invoice line is written and confirmed, and only the end line
    // fails.
    QTest::newRow("the end line") << 8 << u"Aktarım günlüğüne yazılamadı"_s << 3
                                  << QStringList{u"J-1"_s, u"J-2"_s, u"J-3"_s, u"J-4"_s};
}

void TestRunJournal::failedWriteStopsTheRunBeforeTheNextInvoice()
{
    QFETCH(int, linesThatFit);
    QFETCH(QString, message);
    QFETCH(int, booked);
    QFETCH(QStringList, journaled);
    DemoPair f;
    addInvoices(f);
    QTemporaryDir folder;
    // This journal fails every append after linesThatFit lines.
    FailingJournal journalFile(folder.path(), linesThatFit);
    journal::JournaledRun recorded(journalFile, description());
    transfer::TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    try {
        // The transfer must throw JournalError at the failing line instead of carrying on.
        recorded.transfer(engine, f.listing(), 0, f.transferSettings(), observer);
        QFAIL("the run went on without its journal");
    } catch (const journal::JournalError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
    // ETA holds exactly the booked invoices, and the listing still offers the rest: 4 minus
    // booked.
    QCOMPARE(f.count(u"FATFIS"_s), booked);
    QCOMPARE(f.listing().rowCount(), 4 - booked);
    const journal::JournalContents contents = journal::JournalReader::read(journalFile.filePath(2026, 3));
    QCOMPARE(contents.runs.size(), 1);
    QStringList invoices;
    for (const journal::JournalInvoice& invoice : contents.runs.at(0).invoices)
        invoices.append(invoice.document + (invoice.confirmed ? QString() : u"?"_s));
    QCOMPARE(invoices, journaled);
    // In every case the end line never reaches the file, so the run reads as unfinished.
    QCOMPARE(contents.runs.at(0).end, JournalRun::End::Unfinished);
}

// The program stopped while a line was being written: the runs before it still read.
void TestRunJournal::tornLastLineIsPassedOver()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"2026-03.jsonl"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Run a's start and invoice lines, then a fragment with no closing brace and no newline.
    file.write(R"({"event":"start","run":"a","time":"2026-04-01T09:00:00.000+03:00","kind":"transfer","month":3})"
               "\n"
               R"({"event":"invoice","run":"a","document":"K-1","outcome":"booked","etaInvoice":7})"
               "\n"
               R"({"event":"invoice","run":"a","docu)");
    file.close();
    const journal::JournalContents contents = journal::JournalReader::read(file.fileName());
    // The fragment is the one unreadable line; run a keeps its invoice and, having no end line,
    // reads as unfinished.
    QCOMPARE(contents.unreadableLines, 1);
    QCOMPARE(contents.runs.size(), 1);
    QCOMPARE(contents.runs.at(0).invoices.size(), 1);
    QCOMPARE(contents.runs.at(0).invoices.at(0).etaInvoice, 7);
    QCOMPARE(contents.runs.at(0).end, JournalRun::End::Unfinished);
}

// A batch's booking lines come before its commits and its invoices' own lines after them, matched by the
// invoice's key; a rolled-back batch takes its bookings back. Run a: a batch of 1 and 2 rolled back, booked
// again one at a time, killed after 2's booking line. Run b: a batch of 4 (not found), 5 and 6, stopped.
void TestRunJournal::bookingsAreMatchedByInvoice()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"2026-03.jsonl"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QList<QByteArray> lines{
        R"({"event":"start","run":"a","time":"2026-04-01T09:00:00.000+03:00","kind":"transfer","month":3})",
        R"({"event":"booking","run":"a","logicalRef":1,"document":"K-1","outcome":"booked","etaInvoice":7})",
        R"({"event":"booking","run":"a","logicalRef":2,"document":"K-2","outcome":"booked","etaInvoice":8})",
        R"({"event":"rolledBack","run":"a","logicalRefs":[1,2]})",
        R"({"event":"booking","run":"a","logicalRef":1,"document":"K-1","outcome":"booked","etaInvoice":7})",
        R"({"event":"invoice","run":"a","logicalRef":1,"document":"K-1","outcome":"booked","etaInvoice":7})",
        R"({"event":"booking","run":"a","logicalRef":2,"document":"K-2","outcome":"booked","etaInvoice":8})",
        R"({"event":"start","run":"b","time":"2026-04-02T09:00:00.000+03:00","kind":"transfer","month":3})",
        R"({"event":"booking","run":"b","logicalRef":5,"document":"K-5","outcome":"booked","etaInvoice":9})",
        R"({"event":"booking","run":"b","logicalRef":6,"document":"K-6","outcome":"booked","etaInvoice":10})",
        R"({"event":"invoice","run":"b","logicalRef":4,"document":"K-4","outcome":"customerNotFound"})",
        R"({"event":"invoice","run":"b","logicalRef":5,"document":"K-5","outcome":"booked","etaInvoice":9})",
        R"({"event":"invoice","run":"b","logicalRef":6,"document":"K-6","outcome":"booked","etaInvoice":10})",
        R"({"event":"end","run":"b","examined":3,"booked":2,"stoppedAfter":3,"rowsToVisit":9})",
    };
    // Every line is terminated, so none of them counts as unreadable.
    for (const QByteArray& line : lines)
        file.write(line + '\n');
    file.close();
    const journal::JournalContents contents = journal::JournalReader::read(file.fileName());
    QCOMPARE(contents.unreadableLines, 0);
    QCOMPARE(contents.runs.size(), 2);
    QStringList invoices;
    for (const JournalRun& run : contents.runs) {
        for (const journal::JournalInvoice& invoice : run.invoices)
            invoices.append(invoice.document + (invoice.confirmed ? QString() : u"?"_s));
    }
    // Run b comes first as the newer run: K-4 comes from its invoice line alone, and K-5 and K-6
    // are confirmed by theirs. In run a the rolled-back bookings of 1 and 2 are dropped. K-1's
    // later booking is confirmed by its invoice line, while K-2's last booking has none and is
    // marked unconfirmed.
    QCOMPARE(invoices, (QStringList{u"K-4"_s, u"K-5"_s, u"K-6"_s, u"K-1"_s, u"K-2?"_s}));
    // The end line's stoppedAfter 3 and rowsToVisit 9 give the stopped text, followed by examined
    // 3 and booked 2.
    QCOMPARE(contents.runs.at(0).endText(), u"Durduruldu (3 / 9 satır): Toplam:3 Kayıt: 2"_s);
    // Run a has no end line.
    QCOMPARE(contents.runs.at(1).end, JournalRun::End::Unfinished);
}

QTEST_GUILESS_MAIN(TestRunJournal)
#include "tst_runjournal.moc"
