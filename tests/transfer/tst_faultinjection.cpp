#include "testsupport/DemoPair.h"

#include "db/SqlError.h"
#include "db/StatementObserver.h"
#include "testsupport/TestEngine.h"

#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;

namespace {

const QString kFailing = u"I-2"_s;

// Whether the invoice I-2 already has a row in TABLE (its document number in COLUMN).
QString hasRow(const QString& table, const QString& column)
{
    return u"EXISTS (SELECT 1 FROM %1 WHERE %2='I-2')"_s.arg(table, column);
}

QString failingTrigger(const QString& event, const QString& condition)
{
    return u"CREATE TRIGGER HATA BEFORE %1 FOR EACH ROW WHEN %2 BEGIN SELECT RAISE(ABORT, 'deneme hatası'); END"_s.arg(
        event, condition);
}

// Keeps the statements the run sends, as "ETA INSERT INTO ...": all of them from its first batch on, or
// (whole false) those of the batch after I-1's, which with batches of one invoice is I-2's own. The failAt-th of them
// (1-based; 0: none) fails before it runs, as a failing server would.
class FailingStatement : public db::StatementObserver, public transfer::TransferObserver
{
public:
    FailingStatement(db::RowSet listing, int failAt, bool whole = false)
        : m_listing(std::move(listing)), m_failAt(failAt), m_whole(whole)
    {
    }

    const db::RowSet& listing() const { return m_listing; }
    QStringList statements;

    void log(const QString&) override {}
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override
    {
        if (!m_whole)
            m_following = outcome.invoice.FICHENO == u"I-1"_s;
    }
    void aboutToRun(const db::StatementEvent& event) override
    {
        if (m_whole && event.statement == u"BEGIN TRANSACTION"_s)
            m_following = true;
        if (!m_following)
            return;
        statements.append(event.connection + u" "_s + event.statement.simplified());
        if (statements.size() == m_failAt)
            throw db::SqlError(u"deneme hatası"_s);
    }
    void finished(const db::StatementEvent&) override {}

private:
    db::RowSet m_listing;
    int m_failAt;
    bool m_whole;
    bool m_following = false;
};

struct Snapshot
{
    QList<int> counters;
    double debit = 0;
    double balance = 0;
    int rows = 0;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(DemoPair& f)
{
    Snapshot s;
    for (const QString& module : {u"1"_s, u"2"_s, u"3"_s})
        s.counters.append(
            DemoPair::rows(f.eta(), u"SELECT HARREFDEGER FROM HARREFNO WHERE HARREFMODUL=:m"_s, {{u"m"_s, module}})
                .row(0)
                .integer(u"HARREFDEGER"_s));
    const db::RowSet card = DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.001'"_s);
    s.debit = card.row(0).number(u"CARBORCTOP"_s);
    s.balance = card.row(0).number(u"CARBAKIYE"_s);
    for (const QString& table : {u"FATFIS"_s, u"STKFIS"_s, u"FATHAR"_s, u"STKHAR"_s, u"CARFIS"_s, u"CARHAR"_s})
        s.rows += f.count(table);
    return s;
}

// I-1 of one line, I-2 of a stock, a service and a stock line, I-3 without lines, one customer.
void addInvoices(DemoPair& f)
{
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString(), 1000, 400);
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addService(u"HIZ-1"_s, u"Nakliye"_s, u"ADET"_s, u"G1"_s, u"4071"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    f.addMapping(u"V-NAK"_s, u"HIZ-1"_s, u"H"_s, 0.0);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const QDateTime date(QDate(2026, 3, 9), QTime(11, 0));
    const int first = f.addInvoice(u"I-1"_s, date, customer, 59, 50, 59);
    f.addLine(first, u"V-CAY"_s, 5, 10, 18);
    const int failing = f.addInvoice(kFailing, date, customer, 118, 100, 118);
    f.addLine(failing, u"V-CAY"_s, 2, 20, 18, {10});
    f.addLine(failing, u"V-NAK"_s, 1, 40, 18);
    f.addLine(failing, u"V-CAY"_s, 4, 5, 18);
    f.addInvoice(u"I-3"_s, date, customer, 10, 10, 10);
}

transfer::TransferSettings settings(DemoPair& f, int batchSize)
{
    transfer::TransferSettings s = f.transferSettings();
    s.batchSize = batchSize;
    return s;
}

// Runs the transfer with FAILING watching; returns the error text, empty when the run ended.
QString runWith(DemoPair& f, transfer::TransferEngine& engine, FailingStatement& failing, int batchSize)
{
    db::ScopedStatementObserver scope(failing);
    try {
        engine.run(failing.listing(), 0, settings(f, batchSize), failing);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

int flagOf(DemoPair& f, const QString& number)
{
    return DemoPair::rows(f.vega(), u"SELECT ENTEGRE FROM "_s + DemoPair::headerTable() + u" WHERE BELGENO=:n"_s,
                          {{u"n"_s, number}})
        .row(0)
        .integer(u"ENTEGRE"_s);
}

} // namespace

// A write of I-2 refused by the server itself, in a batch of all three invoices and alone, and each
// statement of I-2's own booking (batches of one) made to fail in turn: nothing of I-2 stays (or, where
// only its VEGA commit failed, it is in ETA and flagged by the next run), I-1 before it stays booked and
// flagged, nothing of I-3 after it is written, and the run stops with the error.
class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void failingWrite_data();
    void failingWrite();
    void failingBatchStatement_data();
    void failingBatchStatement();
    void flaggedWhileTheBatchIsBooked();
};

void TestFaultInjection::failingWrite_data()
{
    // A trigger on one side that refuses a write, or the number of the statement of I-2 that fails.
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<bool>("onVega");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("failAt");
    const QString fatfis = hasRow(u"FATFIS"_s, u"FATFISEVRAKNO1"_s);
    QList<std::tuple<QString, bool, QString>> triggers{
        {u"FATFIS"_s, false, failingTrigger(u"INSERT ON FATFIS"_s, u"NEW.FATFISEVRAKNO1='I-2'"_s)},
        {u"invoice counter"_s, false, failingTrigger(u"UPDATE ON HARREFNO"_s, u"NEW.HARREFMODUL='3' AND "_s + fatfis)},
        {u"STKFIS"_s, false, failingTrigger(u"INSERT ON STKFIS"_s, u"NEW.STKFISEVRAKNO1='I-2'"_s)},
        {u"stock slip counter"_s, false,
         failingTrigger(u"UPDATE ON HARREFNO"_s, u"NEW.HARREFMODUL='1' AND "_s + fatfis)},
        {u"CARFIS"_s, false, failingTrigger(u"INSERT ON CARFIS"_s, u"NEW.CARFISEVRAKNO1='I-2'"_s)},
        {u"CARHAR"_s, false, failingTrigger(u"INSERT ON CARHAR"_s, u"NEW.CARHAREVRAKNO='I-2'"_s)},
        {u"customer slip counter"_s, false,
         failingTrigger(u"UPDATE ON HARREFNO"_s, u"NEW.HARREFMODUL='2' AND "_s + fatfis)},
        {u"card totals"_s, false, failingTrigger(u"UPDATE ON CARKART"_s, fatfis)},
        {u"VEGA flag"_s, true, failingTrigger(u"UPDATE ON "_s + DemoPair::headerTable(), u"NEW.BELGENO='I-2'"_s)},
    };
    for (int line = 1; line <= 3; ++line)
        triggers.append({u"FATHAR %1"_s.arg(line), false,
                         failingTrigger(u"INSERT ON FATHAR"_s, u"NEW.FATHARSIRANO=%1 AND "_s.arg(line) + fatfis)});
    for (int line : {1, 3})
        triggers.append({u"STKHAR %1"_s.arg(line), false,
                         failingTrigger(u"INSERT ON STKHAR"_s, u"NEW.STKHARSIRANO=%1 AND "_s.arg(line) + fatfis)});
    for (int batchSize : {1, transfer::TransferSettings::kDefaultBatchSize}) {
        for (const auto& [name, onVega, trigger] : triggers)
            QTest::addRow("%s, batch %d", qPrintable(name), batchSize) << batchSize << onVega << trigger << 0;
    }
    // Every statement I-2 sends, the two commits last, as a run without faults sends them.
    DemoPair f;
    addInvoices(f);
    transfer::TransferEngine engine(f.eta(), f.vega());
    FailingStatement recorder(f.listing(), 0);
    const QString error = runWith(f, engine, recorder, 1);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(recorder.statements.mid(recorder.statements.size() - 2),
             QStringList({u"ETA COMMIT TRANSACTION"_s, u"VEGA COMMIT TRANSACTION"_s}));
    for (int k = 1; k <= recorder.statements.size(); ++k)
        QTest::addRow("%d %s", k, qPrintable(recorder.statements.at(k - 1).left(40))) << 1 << false << QString() << k;
}

void TestFaultInjection::failingWrite()
{
    QFETCH(int, batchSize);
    QFETCH(bool, onVega);
    QFETCH(QString, trigger);
    QFETCH(int, failAt);
    DemoPair f;
    addInvoices(f);
    db::Connection& side = onVega ? f.vega() : f.eta();
    if (!trigger.isEmpty())
        DemoPair::exec(side, trigger);

    transfer::TransferEngine engine(f.eta(), f.vega());
    FailingStatement failing(f.listing(), failAt);
    const QString error = runWith(f, engine, failing, batchSize);
    // Only a failing VEGA commit leaves I-2 in ETA: its ETA commit has been made.
    const bool inEta = failAt > 0 && failing.statements.last() == u"VEGA COMMIT TRANSACTION"_s;
    QVERIFY2(error.contains(u"deneme hatası"_s), qPrintable(error));
    QCOMPARE(engine.context().bookedCount, 1);
    // I-1 as booked: one row in each table, counters at its numbers, its 59 on the card; where the
    // VEGA commit failed, I-2's nine rows, numbers and 118 as well.
    const Snapshot afterFirst{{1, 1, 1}, 1059, 459, 6};
    const Snapshot afterSecond{{2, 2, 2}, 1177, 577, 15};
    QCOMPARE(snapshot(f), inEta ? afterSecond : afterFirst);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='I-1'"_s), 1);
    QCOMPARE(flagOf(f, u"I-1"_s), 1);
    QCOMPARE(flagOf(f, kFailing), 0);
    QCOMPARE(flagOf(f, u"I-3"_s), 0);

    // Once the fault is gone the next run books the rest, and flags I-2 without booking it again
    // where it is in ETA already.
    if (!trigger.isEmpty())
        DemoPair::exec(side, u"DROP TRIGGER HATA"_s);
    RecordingObserver observer;
    engine.run(f.listing(), 0, settings(f, batchSize), observer);
    QCOMPARE(engine.context().bookedCount, inEta ? 1 : 2);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='I-2'"_s), 1);
    QCOMPARE(f.count(u"FATHAR"_s), 4);
    QCOMPARE(snapshot(f).counters, QList<int>({3, 3, 3}));
    QCOMPARE(flagOf(f, kFailing), 1);
    QCOMPARE(flagOf(f, u"I-3"_s), 1);
    QCOMPARE(observer.lines.join(u'\n').contains(u"I-2 nolu fatura ETA'da zaten kayıtlı"_s), inEta);
}

void TestFaultInjection::failingBatchStatement_data()
{
    QTest::addColumn<int>("failAt");
    // Every statement of the one batch that books all three invoices, the two commits last.
    DemoPair f;
    addInvoices(f);
    transfer::TransferEngine engine(f.eta(), f.vega());
    FailingStatement recorder(f.listing(), 0, true);
    const QString error = runWith(f, engine, recorder, transfer::TransferSettings::kDefaultBatchSize);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(recorder.statements.mid(recorder.statements.size() - 2),
             QStringList({u"ETA COMMIT TRANSACTION"_s, u"VEGA COMMIT TRANSACTION"_s}));
    for (int k = 1; k <= recorder.statements.size(); ++k)
        QTest::addRow("%d %s", k, qPrintable(recorder.statements.at(k - 1).left(40))) << k;
}

// A statement of a batch fails once: the batch is rolled back on both sides and booked again one invoice
// at a time, which now succeeds. Only a failing VEGA commit, after the ETA commit, stops the run: the
// three invoices are in ETA, none flagged, and the next run flags them without booking them again.
void TestFaultInjection::failingBatchStatement()
{
    QFETCH(int, failAt);
    DemoPair f;
    addInvoices(f);
    transfer::TransferEngine engine(f.eta(), f.vega());
    FailingStatement failing(f.listing(), failAt, true);
    const QString error = runWith(f, engine, failing, transfer::TransferSettings::kDefaultBatchSize);
    const bool vegaCommit = failing.statements.at(failAt - 1) == u"VEGA COMMIT TRANSACTION"_s;
    QCOMPARE(error.isEmpty(), !vegaCommit);
    QCOMPARE(engine.context().bookedCount, vegaCommit ? 0 : 3);
    // All three booked: one row more in each table than rows of I-1 and I-2, the lines of I-2 and none of
    // I-3; 59 + 118 + 10 on the card.
    const Snapshot allThree{{3, 3, 3}, 1187, 587, 19};
    QCOMPARE(snapshot(f), allThree);
    for (const QString& number : {u"I-1"_s, kFailing, u"I-3"_s})
        QCOMPARE(flagOf(f, number), vegaCommit ? 0 : 1);

    RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    QCOMPARE(engine.context().bookedCount, 0);
    QCOMPARE(snapshot(f), allThree);
    for (const QString& number : {u"I-1"_s, kFailing, u"I-3"_s})
        QCOMPARE(flagOf(f, number), 1);
    QCOMPARE(observer.lines.size(), vegaCommit ? 3 : 0);
}

namespace {

// Flags I-2 from a second VEGA connection while the batch is being booked, after the batch has read
// its VEGA state: as an operator's hand in VEGA, or a second program, would.
class FlagsMeanwhile : public db::StatementObserver
{
public:
    FlagsMeanwhile(DemoPair& f, int invoice) : m_f(f), m_invoice(invoice) {}
    void aboutToRun(const db::StatementEvent& event) override
    {
        if (m_done || !event.statement.contains(u"MAX(STKFISREFNO)"_s))
            return;
        m_done = true;
        db::Connection other(u"meanwhile"_s, db::Connection::Role::Vega);
        other.open(m_f.vegaSettings());
        DemoPair::exec(other, u"UPDATE "_s + DemoPair::headerTable() + u" SET ENTEGRE=1 WHERE IND=:i"_s,
                       {{u"i"_s, m_invoice}});
    }
    void finished(const db::StatementEvent&) override {}

private:
    DemoPair& m_f;
    int m_invoice;
    bool m_done = false;
};

} // namespace

// The batch's flag update changes fewer rows than it has invoices: it is rolled back and booked again
// one invoice at a time, and the invoice flagged meanwhile is skipped as flagged.
void TestFaultInjection::flaggedWhileTheBatchIsBooked()
{
    DemoPair f;
    addInvoices(f);
    const db::RowSet listed = f.listing();
    const int second = listed.row(1).integer(u"LOGICALREF"_s);
    transfer::TransferEngine engine(f.eta(), f.vega());
    FlagsMeanwhile flagging(f, second);
    RecordingObserver observer;
    {
        db::ScopedStatementObserver scope(flagging);
        engine.run(listed, 0, f.transferSettings(), observer);
    }
    QVERIFY(observer.lines.contains(u"I-2 nolu fatura aktarılmadı: VEGA'da aktarıldı olarak işaretlenmiş."_s));
    QCOMPARE(engine.context().bookedCount, 2);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='I-2'"_s), 0);
    QCOMPARE(snapshot(f).counters, QList<int>({2, 2, 2}));
    for (const QString& number : {u"I-1"_s, kFailing, u"I-3"_s})
        QCOMPARE(flagOf(f, number), 1);
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
