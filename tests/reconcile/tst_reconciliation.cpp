#include "testsupport/DemoPair.h"

#include "reconcile/Reconciliation.h"
#include "testsupport/TestEngine.h"
#include "transfer/TransferEngine.h"

#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;
using reconcile::Difference;

namespace {

const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// Four invoices of March booked by a run, one of April and one of an unknown customer left alone.
QList<int> bookMarch(DemoPair& f)
{
    const auto [known, unknown] = f.addKnownAndUnknownCustomer();
    QList<int> invoices;
    for (int i = 1; i <= 4; ++i) {
        invoices << f.addInvoice(u"M-%1"_s.arg(i), kDate.addDays(i), known, 118 * i, 100 * i, 118 * i);
        f.addLine(invoices.last(), u"V-CAY"_s, i, 100, 18);
    }
    f.addInvoice(u"N-1"_s, kDate, unknown, 10, 10, 10);
    f.addInvoice(u"A-1"_s, kDate.addMonths(1), known, 10, 10, 10);
    transfer::TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    return invoices;
}

reconcile::ReconciliationResult compare(DemoPair& f)
{
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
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
    void setsTheLostFlag();
};

void TestReconciliation::cleanRunAgrees()
{
    DemoPair f;
    bookMarch(f);
    const reconcile::ReconciliationResult result = compare(f);
    QVERIFY(result.agree());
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
    DemoPair::exec(f.eta(),
                   u"INSERT INTO FATFIS (FATFISREFNO,FATFISEVRAKNO1,FATFISCARKOD,FATFISTAR,FATFISGENTOPLAM,"
                   u"FATFISBRUTTOPLAM,FATFISKDVTUTARI) VALUES (99,'M-3','120.001',:t,354,300,54)"_s,
                   {{u"t"_s, kDate.addDays(3)}});
    DemoPair::exec(f.eta(), u"UPDATE FATFIS SET FATFISKDVTUTARI=72.5 WHERE FATFISEVRAKNO1='M-4'"_s);

    const reconcile::ReconciliationResult result = compare(f);
    QStringList lines;
    for (const Difference& difference : result.differences)
        lines.append(difference.line());
    QCOMPARE(lines,
             (QStringList{
                 u"ETA'da kayıtlı, VEGA'da aktarıldı işareti yok\tM-1\tÖzgür Ticaret\taktarılmadı\tFATFISREFNO 1"_s,
                 u"VEGA'da aktarıldı, ETA'da kaydı yok\tM-2\tÖzgür Ticaret\taktarıldı\tkayıt yok"_s,
                 u"ETA'da birden çok kez kayıtlı\tM-3\tÖzgür Ticaret\t1 fatura\t2 kayıt: FATFISREFNO 3, 99"_s,
                 u"KDV toplamı farklı\tM-4\tÖzgür Ticaret\t72.00\t72.50"_s,
             }));
    QCOMPARE(result.summaryLine(),
             u"Ay 3: VEGA'da 5 fatura, 3 tanesi aktarıldı işaretli, 3 tanesi ETA'da kayıtlı. 4 fark bulundu."_s);
}

void TestReconciliation::setsTheLostFlag()
{
    DemoPair f;
    const QList<int> invoices = bookMarch(f);
    f.setSendCount(invoices.at(1), 0);
    const reconcile::ReconciliationResult before = compare(f);
    QCOMPARE(before.differences.size(), 1);
    QCOMPARE(before.differences.at(0).kind, Difference::Kind::BookedNotFlagged);
    QCOMPARE(before.differences.at(0).document, u"M-2"_s);
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    QVERIFY(reconciliation.setFlag(before.differences.at(0).logicalRef));
    QVERIFY(!reconciliation.setFlag(before.differences.at(0).logicalRef));
    QVERIFY(compare(f).agree());
}

QTEST_GUILESS_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"
