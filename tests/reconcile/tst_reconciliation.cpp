/*
 * Checks reconcile::Reconciliation, which compares one month's invoices on the vega() side with
 * the bookings in the eta() database and reports each difference as a tab-separated line. Every
 * case first runs bookMarch to book March through TransferEngine, then alters one side or both
 * with raw SQL and compares month 3. The expected lines fix both the wording and the order of the
 * differences. An optional list of RecordedBooking entries is passed as the transfer journal, and
 * setFlag marks an invoice as transferred again.
 */
#include "testsupport/DemoPair.h"

#include "reconcile/Reconciliation.h"
#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"
#include "transfer/TransferEngine.h"

#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;
using reconcile::Difference;

namespace {

// A fixed time in March; every invoice date is derived from it, so month 3 holds them.
const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// Four invoices of March booked by a run, one of April and one of an unknown customer left alone.
QList<int> bookMarch(DemoPair& f)
{
    const auto [known, unknown] = f.addKnownAndUnknownCustomer();
    QList<int> invoices;
    for (int i = 1; i <= 4; ++i) {
        // M-i is dated kDate plus i days (March 5 to 8) with one line of i × 100 at 18 % VAT, so
        // M-2 has a line total of 200 and a total of 236.
        invoices << f.addInvoice(u"M-%1"_s.arg(i), kDate.addDays(i), known, 118 * i, 100 * i, 118 * i);
        f.addLine(invoices.last(), u"V-CAY"_s, i, 100, 18);
    }
    // N-1 is dated in March but has the unknown customer; A-1 is a month later, outside month 3.
    f.addInvoice(u"N-1"_s, kDate, unknown, 10, 10, 10);
    f.addInvoice(u"A-1"_s, kDate.addMonths(1), known, 10, 10, 10);
    transfer::TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    // Only the ids of M-1 to M-4 are returned, so tests can clear their flags.
    return invoices;
}

QStringList lines(const reconcile::ReconciliationResult& result)
{
    QStringList found;
    for (const Difference& difference : result.differences)
        found.append(difference.line());
    return found;
}

reconcile::ReconciliationResult compare(DemoPair& f)
{
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    // Month 3, with no journal entries.
    return reconciliation.compare(3);
}

} // namespace

class TestReconciliation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void cleanRunAgrees();
    void findsEachKindOfDifference();
    void seesWhatChangedAfterBooking_data();
    void seesWhatChangedAfterBooking();
    void setsTheLostFlag();
};

void TestReconciliation::cleanRunAgrees()
{
    DemoPair f;
    bookMarch(f);
    const reconcile::ReconciliationResult result = compare(f);
    QVERIFY(result.agree());
    // vegaInvoices counts the five March invoices, N-1 included and A-1 not; flagged and booked
    // are the four M invoices.
    QCOMPARE(result.vegaInvoices, 5);
    QCOMPARE(result.flagged, 4);
    QCOMPARE(result.booked, 4);
    QCOMPARE(result.summaryLine(),
             u"Ay 3: VEGA'da 5 fatura, 4 tanesi aktarıldı işaretli, 4 tanesi ETA'da kayıtlı. Fark yok."_s);
}

void TestReconciliation::findsEachKindOfDifference()
{
    DemoPair f;
    const QList<int> invoices = bookMarch(f);
    // M-1's flag cleared by hand; M-2's booking deleted; M-3 booked a second time; M-4's VAT changed in ETA.
    f.setSendCount(invoices.at(0), 0);
    DemoPair::exec(f.eta(), u"DELETE FROM FATFIS WHERE FATFISEVRAKNO1='M-2'"_s);
    // Refno 99 stays apart from the first run's refnos 1 to 4, so M-3's two records are listed as
    // 3, 99.
    DemoPair::exec(f.eta(),
                   u"INSERT INTO FATFIS (FATFISREFNO,FATFISEVRAKNO1,FATFISCARKOD,FATFISTAR,FATFISGENTOPLAM,"
                   u"FATFISBRUTTOPLAM,FATFISKDVTUTARI) VALUES (99,'M-3','120.001',:t,354,300,54)"_s,
                   {{u"t"_s, kDate.addDays(3)}});
    DemoPair::exec(f.eta(), u"UPDATE FATFIS SET FATFISKDVTUTARI=72.5 WHERE FATFISEVRAKNO1='M-4'"_s);

    const reconcile::ReconciliationResult result = compare(f);
    // One line per invoice in M-1 to M-4 order; M-4's VAT on the vega() side is 72.00, 4 × 100 at
    // 18 %.
    QCOMPARE(lines(result),
             (QStringList{
                 u"ETA'da kayıtlı, VEGA'da aktarıldı işareti yok\tM-1\tÖzgür Ticaret\taktarılmadı\tFATFISREFNO 1"_s,
                 u"VEGA'da aktarıldı, ETA'da kaydı yok\tM-2\tÖzgür Ticaret\taktarıldı\tkayıt yok"_s,
                 u"ETA'da birden çok kez kayıtlı\tM-3\tÖzgür Ticaret\t1 fatura\t2 kayıt: FATFISREFNO 3, 99"_s,
                 u"KDV toplamı farklı\tM-4\tÖzgür Ticaret\t72.00\t72.50"_s,
             }));
    // M-1 unflagged leaves 3 flagged; M-2 deleted leaves 3 booked, and M-3 with two records still
    // counts once.
    QCOMPARE(result.summaryLine(),
             u"Ay 3: VEGA'da 5 fatura, 3 tanesi aktarıldı işaretli, 3 tanesi ETA'da kayıtlı. 4 fark bulundu."_s);
}

// What changed after booking, one case each. Statements run on VEGA and on ETA after M-1 to M-4 are
// booked; M-2 is the invoice changed (booked with one line of 2 × 100, 18 % VAT, 236 on the ledger).
void TestReconciliation::seesWhatChangedAfterBooking_data()
{
    QTest::addColumn<QStringList>("vegaChanges");
    QTest::addColumn<QStringList>("etaChanges");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<QStringList>("expected");

    const QString header = DemoPair::headerTable();
    const QString m2 = u" WHERE BELGENO='M-2'"_s;
    // The two subqueries reach M-2's records through its FATFIS header: its lines by FATFISREFNO
    // and its ledger entry by FATFISCARREFNO.
    const QString lines = u" WHERE FATHARREFNO=(SELECT FATFISREFNO FROM FATFIS WHERE FATFISEVRAKNO1='M-2')"_s;
    const QString ledger = u" WHERE CARHARREFNO=(SELECT FATFISCARREFNO FROM FATFIS WHERE FATFISEVRAKNO1='M-2')"_s;
    const QString deleteBooking = u"DELETE FROM FATFIS WHERE FATFISEVRAKNO1='M-2'"_s;
    // Even with the journal, no change gives no line: a journal that matches the bookings adds
    // nothing.
    QTest::newRow("unchanged") << QStringList() << QStringList() << true << QStringList();
    QTest::newRow("cancelled")
        << QStringList{u"UPDATE "_s + header + u" SET IPTAL=1"_s + m2} << QStringList() << false
        << QStringList{u"Aktarıldıktan sonra VEGA'da iptal edilmiş\tM-2\tÖzgür Ticaret\tiptal\tFATFISREFNO 2"_s};
    QTest::newRow("returned")
        << QStringList{u"UPDATE "_s + header + u" SET IADE=1"_s + m2} << QStringList() << false
        << QStringList{u"Aktarıldıktan sonra VEGA'da iade yapılmış\tM-2\tÖzgür Ticaret\tiade\tFATFISREFNO 2"_s};
    QTest::newRow("deleted")
        << QStringList{u"DELETE FROM "_s + header + m2} << QStringList() << false
        << QStringList{u"Aktarıldıktan sonra VEGA'dan silinmiş\tM-2\tÖZGÜR TİCARET\tkayıt yok\tFATFISREFNO 2"_s};
    // The new date is April 6, M-2's March 6 a month on; the line shows it against the booked
    // date.
    QTest::newRow("moved to April")
        << QStringList{u"UPDATE "_s + header + u" SET TARIH=:april"_s + m2} << QStringList() << false
        << QStringList{u"Aktarıldıktan sonra VEGA'da başka aya taşınmış\tM-2\tÖzgür Ticaret\t06.04.2026\t06.03.2026"_s};
    // FIRMANO is set to the highest IND in the customer table, so M-2 no longer matches its
    // booking and two lines come out.
    QTest::newRow("customer changed")
        << QStringList{u"UPDATE "_s + header + u" SET FIRMANO=(SELECT MAX(IND) FROM "_s +
                       source::sql::vegaFirmTable(DemoPair::kFirm, u"TBLCARI"_s) + u")"_s + m2}
        << QStringList() << false
        << QStringList{u"VEGA'da aktarıldı, ETA'da kaydı yok\tM-2\tYok Ltd.\taktarıldı\tkayıt yok"_s,
                       u"Aktarıldıktan sonra VEGA'da carisi değişmiş\tM-2\tÖZGÜR TİCARET\tcari bulunamadı\t120.001"_s};
    QTest::newRow("ETA line changed")
        << QStringList() << QStringList{u"UPDATE FATHAR SET FATHARTUTAR=250"_s + lines} << false
        << QStringList{u"ETA'da fatura satırlarının toplamı farklı\tM-2\tÖzgür Ticaret\t200.00\t250.00"_s};
    // Deleting the lines changes both the count, 1 to 0, and the total, 200.00 to 0.00.
    QTest::newRow("ETA lines deleted")
        << QStringList() << QStringList{u"DELETE FROM FATHAR"_s + lines} << false
        << QStringList{u"ETA'da fatura satırı sayısı farklı\tM-2\tÖzgür Ticaret\t1 satır\t0 satır"_s,
                       u"ETA'da fatura satırlarının toplamı farklı\tM-2\tÖzgür Ticaret\t200.00\t0.00"_s};
    // One extra line of 1 × 5 raises the vega() total from 200 to 205 and its line count to 2.
    QTest::newRow("VEGA line added")
        << QStringList{u"INSERT INTO "_s +
                       source::sql::vegaPeriodTable(DemoPair::kFirm, DemoPair::kPeriod, u"TBLSATFATHAREKET"_s) +
                       u" (EVRAKNO,STOKKODU,MIKTAR,FIYATI,KDV) SELECT IND,'V-CAY',1,5,18 FROM "_s + header + m2}
        << QStringList() << false
        << QStringList{u"ETA'da fatura satırı sayısı farklı\tM-2\tÖzgür Ticaret\t2 satır\t1 satır"_s,
                       u"ETA'da fatura satırlarının toplamı farklı\tM-2\tÖzgür Ticaret\t205.00\t200.00"_s};
    QTest::newRow("ledger amount changed")
        << QStringList() << QStringList{u"UPDATE CARHAR SET CARHARTUTAR=230"_s + ledger} << false
        << QStringList{u"ETA'da cari hareketin tutarı farklı\tM-2\tÖzgür Ticaret\t236.00\t230.00"_s};
    QTest::newRow("ledger account changed")
        << QStringList() << QStringList{u"UPDATE CARHAR SET CARHARCARKOD='120.009'"_s + ledger} << false
        << QStringList{u"ETA'da cari hareketin hesabı farklı\tM-2\tÖzgür Ticaret\t120.001\t120.009"_s};
    QTest::newRow("ledger entry deleted")
        << QStringList() << QStringList{u"DELETE FROM CARHAR"_s + ledger} << false
        << QStringList{u"ETA'da cari hareket kaydı yok\tM-2\tÖzgür Ticaret\t236.00\tkayıt yok"_s};
    // Only the journal still knows of a booking whose ETA header is gone.
    QTest::newRow("ETA booking deleted, VEGA cancelled, journal")
        << QStringList{u"UPDATE "_s + header + u" SET IPTAL=1"_s + m2} << QStringList{deleteBooking} << true
        << QStringList{
               u"Aktarım günlüğünde aktarıldı, ETA'da kaydı yok\tM-2\tÖzgür Ticaret\tgünlükte aktarıldı\tkayıt yok"_s,
               u"Aktarıldıktan sonra VEGA'da iptal edilmiş\tM-2\tÖzgür Ticaret\tiptal\tkayıt yok"_s};
    QTest::newRow("ETA booking deleted, VEGA cancelled, no journal")
        << QStringList{u"UPDATE "_s + header + u" SET IPTAL=1"_s + m2} << QStringList{deleteBooking} << false
        << QStringList();
    // Still flagged: the listing's difference says it once.
    QTest::newRow("ETA booking deleted, journal")
        << QStringList() << QStringList{deleteBooking} << true
        << QStringList{u"VEGA'da aktarıldı, ETA'da kaydı yok\tM-2\tÖzgür Ticaret\taktarıldı\tkayıt yok"_s};
    // Removed from ETA and unflagged to be booked again: nothing is lost.
    QTest::newRow("ETA booking removed and unflagged, journal")
        << QStringList{u"UPDATE "_s + header + u" SET ENTEGRE=0"_s + m2} << QStringList{deleteBooking} << true
        << QStringList();
}

void TestReconciliation::seesWhatChangedAfterBooking()
{
    QFETCH(QStringList, vegaChanges);
    QFETCH(QStringList, etaChanges);
    QFETCH(bool, journal);
    QFETCH(QStringList, expected);
    DemoPair f;
    bookMarch(f);
    QList<reconcile::RecordedBooking> recorded;
    // The entries match the first run's bookings: account 120.001, each invoice's own date and the
    // customer name.
    if (journal) {
        for (int i = 1; i <= 4; ++i)
            recorded.append({u"M-%1"_s.arg(i), u"120.001"_s, kDate.addDays(i), u"Özgür Ticaret"_s});
    }
    // Moved: the same day and time a month later.
    const QVariantMap april{{u"april"_s, kDate.addDays(2).addMonths(1)}};
    // Only statements naming :april get the bound value; the rest run with no parameters.
    for (const QString& statement : vegaChanges)
        DemoPair::exec(f.vega(), statement, statement.contains(u":april"_s) ? april : QVariantMap());
    for (const QString& statement : etaChanges)
        DemoPair::exec(f.eta(), statement);
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    QCOMPARE(lines(reconciliation.compare(3, recorded)), expected);
}

void TestReconciliation::setsTheLostFlag()
{
    DemoPair f;
    const QList<int> invoices = bookMarch(f);
    // Clears M-2's flag; its booking in eta() stays.
    f.setSendCount(invoices.at(1), 0);
    const reconcile::ReconciliationResult before = compare(f);
    QCOMPARE(before.differences.size(), 1);
    QCOMPARE(before.differences.at(0).kind, Difference::Kind::BookedNotFlagged);
    QCOMPARE(before.differences.at(0).document, u"M-2"_s);
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    // setFlag returns true when it set the flag and false on the repeat, when the flag is already
    // set; afterwards the month agrees again.
    QVERIFY(reconciliation.setFlag(before.differences.at(0).logicalRef));
    QVERIFY(!reconciliation.setFlag(before.differences.at(0).logicalRef));
    QVERIFY(compare(f).agree());
}

QTEST_GUILESS_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"
