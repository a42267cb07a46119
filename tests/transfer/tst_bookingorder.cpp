// The orders a booking depends on. The demo pair's connections hand back the rows of a statement
// without ORDER BY in reverse, so each case fails when its statement loses its order.
#include "testsupport/DemoPair.h"

#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"
#include "transfer/TransferEngine.h"

#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;

namespace {

const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// An invoice of a customer ETA knows, without lines; every stock code of these tests maps to one card.
int addInvoice(DemoPair& f, const QString& withholding = QString())
{
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    for (const QString& code : {u"V-A"_s, u"V-B"_s, u"V-C"_s})
        f.addMapping(code, u"STK-1"_s, u"S"_s, QVariant());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    return f.addInvoice(u"S-1"_s, kDate, customer, 60, 60, 60, {{u"TEVKIFATORAN"_s, withholding}});
}

// Books the listed invoices and returns what the run logged (nothing when every invoice was booked).
QStringList book(DemoPair& f)
{
    transfer::TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    return observer.lines;
}

QStringList pairs(const db::RowSet& rows, const QString& first, const QString& second)
{
    QStringList found;
    for (int i = 0; i < rows.rowCount(); ++i)
        found.append(rows.row(i).text(first) + u' ' + rows.row(i).text(second));
    return found;
}

} // namespace

class TestBookingOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void lineNumbersFollowTheLineKeys();
    void lastMatchingGroupByKeyGivesTheAccountingCode();
    void firstMappingRowByKeyGivesTheCard();
    void firstTaxDefinitionByKeyGivesTheAdditionalTax();
};

// ETA numbers the lines as VEGA keys them, not as they were entered.
void TestBookingOrder::lineNumbersFollowTheLineKeys()
{
    DemoPair f;
    const int invoice = addInvoice(f);
    const QList<std::tuple<int, QString, int>> lines{{30, u"V-C"_s, 3}, {10, u"V-A"_s, 1}, {20, u"V-B"_s, 2}};
    for (const auto& [key, code, quantity] : lines) {
        DemoPair::exec(f.vega(),
                       u"INSERT INTO "_s +
                           source::sql::vegaPeriodTable(DemoPair::kFirm, DemoPair::kPeriod, u"TBLSATFATHAREKET"_s) +
                           u" (IND,EVRAKNO,STOKKODU,MALINCINSI,MIKTAR,AFIYATI,FIYATI,KDV) "
                           u"VALUES (:i,:e,:s,'Mal',:m,10,10,0)"_s,
                       {{u"i"_s, key}, {u"e"_s, invoice}, {u"s"_s, code}, {u"m"_s, quantity}});
    }
    QCOMPARE(book(f), QStringList());

    QCOMPARE(pairs(f.open(u"SELECT * FROM FATHAR ORDER BY FATHARSIRANO"_s), u"FATHARSIRANO"_s, u"FATHARBARKOD"_s),
             (QStringList{u"1 V-A"_s, u"2 V-B"_s, u"3 V-C"_s}));
    QCOMPARE(pairs(f.open(u"SELECT * FROM STKHAR ORDER BY STKHARSIRANO"_s), u"STKHARSIRANO"_s, u"STKHARMIKTAR"_s),
             (QStringList{u"1 1"_s, u"2 2"_s, u"3 3"_s}));
}

// Two groups occur in the withholding text: the one with the higher key wins, whatever order they
// were entered in; a later group that does not occur changes nothing.
void TestBookingOrder::lastMatchingGroupByKeyGivesTheAccountingCode()
{
    DemoPair f;
    const int invoice = addInvoice(f, u"KDV 299 5/10"_s);
    f.addLine(invoice, u"V-A"_s, 1, 60, 0);
    const QList<std::tuple<int, QString, QString>> groups{
        {2, u"299"_s, u"600 02"_s}, {1, u"5/10"_s, u"600 01"_s}, {3, u"777"_s, u"600 03"_s}};
    for (const auto& [key, vegaCode, accountCode] : groups) {
        f.exec(u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP (Id,VEGA_KOD,MUH_KOD) VALUES (:i,:v,:m)"_s,
               {{u"i"_s, key}, {u"v"_s, vegaCode}, {u"m"_s, accountCode}});
    }
    QCOMPARE(book(f), QStringList());

    QCOMPARE(DemoPair::texts(f.open(u"SELECT FATHARMUHKOD FROM FATHAR"_s), u"FATHARMUHKOD"_s),
             QStringList{u"600 02"_s});
}

// A VEGA code mapped twice: the row with the lower key decides the card, whatever order the rows
// were entered in.
void TestBookingOrder::firstMappingRowByKeyGivesTheCard()
{
    DemoPair f;
    const int invoice = addInvoice(f);
    f.addStockCard(u"STK-2"_s, u"Kahve 1 kg"_s, u"KG"_s);
    f.addLine(invoice, u"V-D"_s, 1, 60, 0);
    const QList<std::tuple<int, QString>> rows{{8, u"STK-2"_s}, {7, u"STK-1"_s}, {9, u"STK-2"_s}};
    for (const auto& [key, card] : rows) {
        f.exec(u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (Id,B_KOD,E_KOD,TIP) VALUES (:i,'V-D',:e,'S')"_s,
               {{u"i"_s, key}, {u"e"_s, card}});
    }
    QCOMPARE(book(f), QStringList());

    QCOMPARE(DemoPair::texts(f.open(u"SELECT FATHARSTKKOD FROM FATHAR"_s), u"FATHARSTKKOD"_s), QStringList{u"STK-1"_s});
    QCOMPARE(DemoPair::texts(f.open(u"SELECT STKHARSTKKOD FROM STKHAR"_s), u"STKHARSTKKOD"_s), QStringList{u"STK-1"_s});
}

// A service whose additional-tax group has two definitions: the one entered first names the tax.
void TestBookingOrder::firstTaxDefinitionByKeyGivesTheAdditionalTax()
{
    DemoPair f;
    const int invoice = addInvoice(f);
    f.addService(u"HIZ-1"_s, u"Nakliye"_s, u"ADET"_s, u"G1"_s, u"4071"_s);
    f.exec(u"INSERT INTO ETA_MASTERV8.dbo.VERGITAN (VERTANKOD,VERTANGRPKOD,VERTANTIP,VERTANSIRANO) "
           u"VALUES ('4080','G1',1,1)"_s);
    f.addMapping(u"V-NAK"_s, u"HIZ-1"_s, u"H"_s, QVariant());
    f.addLine(invoice, u"V-NAK"_s, 1, 60, 0);
    QCOMPARE(book(f), QStringList());

    QCOMPARE(DemoPair::texts(f.open(u"SELECT FATHAREKVERGI FROM FATHAR"_s), u"FATHAREKVERGI"_s),
             QStringList{u"[4071]"_s});
}

QTEST_GUILESS_MAIN(TestBookingOrder)
#include "tst_bookingorder.moc"
