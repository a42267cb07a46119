/*
 * Two threads each open their own pair of connections to the same demo databases and run a
 * transfer engine over one shared invoice listing. The test then checks on the Eta side that the
 * two runs together booked each invoice exactly once. The fixture first seeds one stock card with
 * its mapping, three customers with matching accounts, and forty invoices of two lines each, and
 * only then takes the listing. After both threads join, the test compares header counts, distinct
 * slip and reference numbers, line count, header-to-slip joins and the sum of account debits with
 * fixed expectations. Finally the listing is taken again and must be empty.
 */
#include "testsupport/DemoPair.h"

#include "testsupport/TestEngine.h"

#include <QTest>

#include <thread>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;

namespace {

// Invoice i goes to customer i % 3, so the three customers get 14, 13 and 13 invoices.
constexpr int kInvoices = 40;
constexpr int kCustomers = 3;

// What one thread hands back; error stays empty when the run threw nothing.
struct EngineResult
{
    int booked = 0;
    QString error;
};

// One engine on its own pair of connections, as a second copy of the program would run.
EngineResult runEngine(const DemoPair& f, const db::RowSet& invoices, const QString& name)
{
    EngineResult result;
    try {
        // The engine's name prefixes each connection name ("a-eta", "b-eta") so the two threads
        // never share a connection, while both open the same databases through f's settings.
        db::Connection eta(name + u"-eta"_s, db::Connection::Role::Eta);
        eta.open(f.settings(DemoPair::etaDatabase()));
        db::Connection vega(name + u"-vega"_s, db::Connection::Role::Vega);
        vega.open(f.settings(DemoPair::vegaDatabase()));
        transfer::TransferEngine engine(eta, vega);
        RecordingObserver observer;
        // Both engines get the very same listing; bookedCount is what this engine booked itself,
        // so only the sum over both engines is fixed.
        engine.run(invoices, 0, f.transferSettings(), observer);
        result.booked = engine.context().bookedCount;
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
    }
    return result;
}

int single(DemoPair& f, const QString& sql)
{
    // Reads column N of the first row on the Eta connection; every query given to it is a single
    // COUNT.
    return DemoPair::rows(f.eta(), sql).row(0).integer(u"N"_s);
}

} // namespace

class TestTwoEngines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void sameListAtOnce();
};

// Two engines book the same list at the same time: every invoice once, every number once, no total lost.
void TestTwoEngines::sameListAtOnce()
{
    DemoPair f;
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    QList<int> customers;
    for (int c = 0; c < kCustomers; ++c) {
        // The same tax number, "1000000000" for c = 0, ties the account to the customer made
        // beside it.
        const QString taxNumber = u"100000000%1"_s.arg(c);
        f.addAccount(u"120.00%1"_s.arg(c), u"CARİ %1"_s.arg(c), taxNumber, QString(), 1000, 1000);
        customers.append(f.addCustomer(u"Cari %1"_s.arg(c), taxNumber, QString()));
    }
    for (int i = 0; i < kInvoices; ++i) {
        // Dates cycle through days 1 to 28 (i % 28) and the three amounts are 10 + i, so invoice 0
        // carries 10 and invoice 39 carries 49.
        const int invoice = f.addInvoice(u"E-%1"_s.arg(i), QDateTime(QDate(2026, 3, 1 + i % 28), QTime(10, 0)),
                                         customers.at(i % kCustomers), 10 + i, 10 + i, 10 + i);
        // Two lines per invoice, which is why FATHAR must end with 2 * kInvoices rows.
        f.addLine(invoice, u"V-CAY"_s, 1 + i, 1, 0);
        f.addLine(invoice, u"V-CAY"_s, 2, 5, 0);
    }
    const db::RowSet invoices = f.listing();
    QCOMPARE(invoices.rowCount(), kInvoices);

    EngineResult first;
    EngineResult second;
    // Each thread writes only its own result through the reference capture, and the results are
    // read only after both joins.
    std::thread a([&] { first = runEngine(f, invoices, u"a"_s); });
    std::thread b([&] { second = runEngine(f, invoices, u"b"_s); });
    a.join();
    b.join();
    QCOMPARE(first.error, QString());
    QCOMPARE(second.error, QString());
    QCOMPARE(first.booked + second.booked, kInvoices);
    qInfo() << "booked" << first.booked << "and" << second.booked;

    QCOMPARE(single(f, u"SELECT COUNT(*) AS N FROM FATFIS"_s), kInvoices);
    // A distinct count equal to the plain count shows that no document number, reference or slip
    // number was given out twice by the racing engines.
    QCOMPARE(single(f, u"SELECT COUNT(DISTINCT FATFISEVRAKNO1) AS N FROM FATFIS"_s), kInvoices);
    QCOMPARE(single(f, u"SELECT COUNT(DISTINCT FATFISREFNO) AS N FROM FATFIS"_s), kInvoices);
    QCOMPARE(single(f, u"SELECT COUNT(DISTINCT STKFISREFNO) AS N FROM STKFIS"_s), kInvoices);
    QCOMPARE(single(f, u"SELECT COUNT(DISTINCT CARFISREFNO) AS N FROM CARFIS"_s), kInvoices);
    QCOMPARE(single(f, u"SELECT COUNT(*) AS N FROM FATHAR"_s), 2 * kInvoices);
    // Each header names its own stock and customer slip.
    QCOMPARE(single(f, u"SELECT COUNT(*) AS N FROM FATFIS F JOIN STKFIS S ON S.STKFISREFNO=F.FATFISSTKREFNO "
                       u"JOIN CARFIS C ON C.CARFISREFNO=F.FATFISCARREFNO "
                       u"WHERE S.STKFISEVRAKNO1=F.FATFISEVRAKNO1 AND C.CARFISEVRAKNO1=F.FATFISEVRAKNO1"_s),
             kInvoices);
    // Starts from the 3000 the three seeded accounts hold, then adds each invoice's 10 + i: 3000 +
    // (10 + ... + 49) = 3000 + 1180 = 4180.
    double expected = 3000;
    for (int i = 0; i < kInvoices; ++i)
        expected += 10 + i;
    QCOMPARE(DemoPair::rows(f.eta(), u"SELECT SUM(CARBORCTOP) AS T FROM CARKART"_s).row(0).number(u"T"_s), expected);
    // The listing is read again after both runs; zero rows means no invoice is left for a further
    // run.
    QCOMPARE(f.listing().rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestTwoEngines)
#include "tst_twoengines.moc"
