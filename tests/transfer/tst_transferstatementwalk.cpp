/*
 * Walks the transfer SQL statements one at a time against the demo ETA and VEGA pair, checking
 * each statement's effect right after it runs. bookingWalk books one listed VEGA invoice in the
 * order a transfer run would. It predicts the three slip numbers, then writes and checks the
 * invoice header, the counters, the VEGA flag, the stock slip, one invoice line per VEGA line,
 * stock movements for type S lines, the customer ledger and the customer totals.
 * lineResolutionLookups touches no invoice and checks the lookups a line depends on: mapping rows,
 * stock and service cards, tax definitions, accounting groups, identity numbers. The fixture
 * helpers pair, findListed, maxNumber, highest, counter and insertRow carry the connections and
 * queries.
 */
#include "mapping/MappingStatements.h"
#include "source/SourceStatements.h"
#include "testsupport/StatementWalkTest.h"
#include "transfer/TransferStatements.h"

#include <QTest>

using namespace testsupport::walk;

// The transfer/ statements (booking of one invoice and the line lookups) run against the demo pair, on the engine CTest
// names.
class TestTransferStatementWalk : public testsupport::StatementWalkTest
{
    Q_OBJECT

private slots:
    // Writes rows into ETA and flags an invoice as booked in VEGA, so each step checks the state
    // the steps before it left behind.
    void bookingWalk();
    void lineResolutionLookups();
};

// One listed invoice booked statement by statement, in the order of a transfer run.
void TestTransferStatementWalk::bookingWalk()
{
    namespace tsql = transfer::sql;
    Connection& eta = pair().eta();
    Connection& vega = pair().vega();
    // The predicate keeps only invoices whose tax number has 10 characters and matches an ETA
    // customer. The 11-character numbers are read as identity numbers, which lineResolutionLookups
    // walks at its end.
    const auto [invoices, chosen] = findListed(vega, [&](const Row& r) {
        const QString taxNr = r.text("TAXNR");
        return taxNr.size() == 10 && !DemoPair::rows(eta, tsql::customerByTaxNumber(), {{"pVDNO", taxNr}}).isEmpty();
    });
    // A negative index means no listed invoice qualified, and the rest of the walk would then have
    // no customer to book against.
    QVERIFY2(chosen >= 0, "the demo lists an invoice of a customer ETA knows by tax number");
    const Row invoice = invoices.row(chosen);
    const int logicalRef = invoice.integer("LOGICALREF");

    // Header writer: three numbers, the customer, FATFIS, the invoice counter, the VEGA flag.
    const int stkPredicted = maxNumber(eta, tsql::maxStockSlipNumber()) + 1;
    const int carPredicted = maxNumber(eta, tsql::maxCustomerSlipNumber()) + 1;
    const int fatRefNo = maxNumber(eta, tsql::maxInvoiceNumber()) + 1;
    // Each max statement must agree with a plain scan of the highest number in its table.
    QCOMPARE(stkPredicted, highest(eta, "STKFIS", "STKFISREFNO") + 1);
    QCOMPARE(carPredicted, highest(eta, "CARFIS", "CARFISREFNO") + 1);
    QCOMPARE(fatRefNo, highest(eta, "FATFIS", "FATFISREFNO") + 1);

    const RowSet byTax = DemoPair::rows(eta, tsql::customerByTaxNumber(), {{"pVDNO", invoice.text("TAXNR")}});
    // The walk needs the tax number to resolve to exactly one customer, or the booking would have
    // no single customer code.
    QCOMPARE(byTax.rowCount(), 1);
    const Row customer = byTax.row(0);
    QCOMPARE(customer.text("CARVERHESNO"), invoice.text("TAXNR"));
    // A tax number absent from the demo must resolve to nothing rather than to some customer.
    QVERIFY(DemoPair::rows(eta, tsql::customerByTaxNumber(), {{"pVDNO", QStringLiteral("9999999999")}}).isEmpty());

    const QString carKod = customer.text("CARKOD");
    const QString ficheNo = invoice.text("FICHENO");
    QCOMPARE(insertRow(eta, tsql::fatFisInsert(),
                       {{"pTar", invoice.dateTime("DATE_")},
                        {"pRefNo", fatRefNo},
                        {"pStkRefNo", stkPredicted},
                        {"pCarRefNo", carPredicted},
                        {"pCarKod", carKod},
                        {"pCarUnv", customer.text("CARUNVAN")},
                        {"pAdr1", customer.text("ADRADRES1")},
                        {"pEvrakNo1", ficheNo},
                        {"pEFATFLAG", 5}}),
             1);
    const RowSet headers =
        DemoPair::rows(eta, QStringLiteral("SELECT * FROM FATFIS WHERE FATFISREFNO=:r"), {{"r", fatRefNo}});
    QCOMPARE(headers.rowCount(), 1);
    const Row header = headers.row(0);
    QCOMPARE(header.text("FATFISEVRAKNO1"), ficheNo);
    QCOMPARE(header.dateTime("FATFISTAR"), invoice.dateTime("DATE_"));
    // FATFISISYKOD, FATFISANADEPO and FATFISPARTIKOD are not bound parameters, so these checks pin
    // what the insert supplies on its own.
    QCOMPARE(header.text("FATFISISYKOD"), QStringLiteral("MERKEZ"));
    QCOMPARE(header.text("FATFISANADEPO"), QStringLiteral("D-01"));
    QCOMPARE(header.integer("FATFISEFATFLAG"), 5);
    QVERIFY(!header.isNull("FATFISPARTIKOD"));
    // After the insert, the max statement returns the new header, so a next invoice would take
    // fatRefNo + 1.
    QCOMPARE(maxNumber(eta, tsql::maxInvoiceNumber()), fatRefNo);

    const int invoiceCounter = counter(eta, "3");
    // The statement advances the counter by exactly one. Running it twice would skip a number.
    QCOMPARE(Query(eta, tsql::advanceInvoiceCounter()).execute(), 1);
    QCOMPARE(counter(eta, "3"), invoiceCounter + 1);
    // The VEGA invoice is flagged by its LOGICALREF, and exactly one row must change.
    QCOMPARE(DemoPair::exec(vega, source::sql::flagBooked(DemoPair::kFirm, DemoPair::kPeriod), {{"pRef", logicalRef}}),
             1);

    // Stock slip writer.
    const int stkRefNo = maxNumber(eta, tsql::maxStockSlipNumber()) + 1;
    // The header insert does not touch STKFIS, so the number recomputed now still equals the one
    // the header already records.
    QCOMPARE(stkRefNo, stkPredicted);
    QCOMPARE(insertRow(eta, tsql::stkFisInsert(),
                       {{"pRefNo", stkRefNo}, {"pCarKod", carKod}, {"pDepo", "D-01"}, {"pEvrakNo2", ficheNo}}),
             1);
    // This statement sets the counter to the slip number instead of incrementing it, which is why
    // counter "1" equals stkRefNo.
    QCOMPARE(DemoPair::exec(eta, tsql::setStockSlipCounter(), {{"pREFNO", stkRefNo}}), 1);
    QCOMPARE(counter(eta, "1"), stkRefNo);

    // Lines: the mapping row, the card, FATHAR and, for type S, the movement's own lookups and STKHAR.
    const RowSet lines =
        DemoPair::rows(vega, source::sql::invoiceLines(DemoPair::kFirm, DemoPair::kPeriod), {{"pFatRef", logicalRef}});
    QVERIFY(!lines.isEmpty());
    int movements = 0;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row line = lines.row(i);
        const RowSet mappingRows = DemoPair::rows(eta, tsql::mappingRow(), {{"pKod", line.text("STOKKODU")}});
        // A VEGA code maps to at most one row. An unmapped line keeps an empty type and an empty
        // ETA code.
        QVERIFY(mappingRows.rowCount() <= 1);
        const QString type = mappingRows.isEmpty() ? QString() : mappingRows.row(0).text("TIP").trimmed();
        const QString eKod = mappingRows.isEmpty() ? QString() : mappingRows.row(0).text("E_KOD");
        // Only type H reads service cards, and every other type reads stock cards. An empty code
        // finds no stock card, so an unmapped line is still written to FATHAR, with an empty card
        // code.
        const bool service = type == QLatin1String("H");
        const RowSet cards =
            DemoPair::rows(eta, service ? tsql::serviceCardForLine() : tsql::stockCardForLine(), {{"pKod", eKod}});
        const QString stkKod = cards.isEmpty() ? QString() : cards.row(0).text("STKKOD");
        if (!cards.isEmpty())
            QCOMPARE(stkKod, eKod);
        // pHarSira is the 1-based line position. pKodTipi is 2 for a service and 1 for anything
        // else.
        QCOMPARE(insertRow(eta, tsql::fatHarInsert(),
                           {{"pRefNo", fatRefNo},
                            {"pCarKod", carKod},
                            {"pHarSira", i + 1},
                            {"pKodTipi", service ? 2 : 1},
                            {"pStkKod", stkKod},
                            {"pBarkod", line.text("STOKKODU")},
                            {"pMiktar", line.number("MIKTAR")},
                            {"pTutar", line.number("TOTAL")},
                            {"pKdv", line.integer("KDV")}}),
                 1);
        // Only type S lines produce a stock movement. Service and unmapped lines end at FATHAR.
        if (type != QLatin1String("S"))
            continue;
        const RowSet movementCards = DemoPair::rows(eta, tsql::stockCardForMovement(), {{"pKod", eKod}});
        // The movement lookup must find the card the line lookup found, so both writes reference
        // the same stock card.
        QCOMPARE(movementCards.rowCount(), cards.rowCount());
        QCOMPARE(insertRow(eta, tsql::stkHarInsert(),
                           {{"pRefNo", stkRefNo}, {"pCarKod", carKod}, {"pHarSira", i + 1}, {"pStkKod", stkKod}}),
                 1);
        ++movements;
    }
    const RowSet fatHar = DemoPair::rows(
        eta, QStringLiteral("SELECT * FROM FATHAR WHERE FATHARREFNO=:r ORDER BY FATHARSIRANO"), {{"r", fatRefNo}});
    // One FATHAR row per VEGA line, read back in FATHARSIRANO order so that row 0 is the first
    // line.
    QCOMPARE(fatHar.rowCount(), lines.rowCount());
    QCOMPARE(fatHar.row(0).integer("FATHARSIRANO"), 1);
    // The due date and the flag are not bound for the line, so these checks pin what fatHarInsert
    // supplies on its own.
    QCOMPARE(fatHar.row(0).dateTime("FATHARVADETAR"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(fatHar.row(0).integer("FATHAREFATFLAG"), 5);
    QCOMPARE(fatHar.row(0).number("FATHARTUTAR"), lines.row(0).number("TOTAL"));
    QVERIFY(!fatHar.row(0).isNull("FATHAROZDESKOD"));
    const RowSet stkHar =
        DemoPair::rows(eta, QStringLiteral("SELECT * FROM STKHAR WHERE STKHARREFNO=:r"), {{"r", stkRefNo}});
    // The demo invoice must hold at least one type S line, or the STKHAR check would prove
    // nothing.
    QVERIFY(movements > 0);
    QCOMPARE(stkHar.rowCount(), movements);

    // Customer ledger writer.
    const int carRefNo = maxNumber(eta, tsql::maxCustomerSlipNumber()) + 1;
    // Neither the header nor the stock slip touched CARFIS, so the recomputed number still equals
    // the prediction.
    QCOMPARE(carRefNo, carPredicted);
    QCOMPARE(insertRow(eta, tsql::carFisInsert(), {{"pRefNo", carRefNo}, {"pCarKod", carKod}}), 1);
    // The fiche number followed by fixed text is the ledger description, compared back from CARHAR
    // below.
    const QString description = ficheNo + QStringLiteral(" NO LU FATURA SAT.FAT İLE");
    QCOMPARE(insertRow(eta, tsql::carHarInsert(),
                       {{"pRefNo", carRefNo}, {"pCarKod", carKod}, {"pEvrakNo1", ficheNo}, {"pAcik", description}}),
             1);
    QCOMPARE(DemoPair::exec(eta, tsql::setCustomerSlipCounter(), {{"pREFNO", carRefNo}}), 1);
    QCOMPARE(counter(eta, "2"), carRefNo);
    // The expected totals are worked from the customer row read before the update. With CARBORCTOP
    // 100, CARBAKIYE 40 and a gross of 25, the expected values are 125 and 65. CARALACAKTOP must
    // stay as it was.
    const double gross = invoice.number("GROSSTOTAL");
    const double debit = customer.number("CARBORCTOP") + gross;
    const double balance = customer.number("CARBAKIYE") + gross;
    QCOMPARE(DemoPair::exec(eta, tsql::addToCustomerTotals(), {{"pTutar", gross}, {"pKod", carKod}}), 1);
    const RowSet updated = DemoPair::rows(eta, tsql::customerByTaxNumber(), {{"pVDNO", invoice.text("TAXNR")}});
    QCOMPARE(updated.row(0).number("CARBORCTOP"), debit);
    QCOMPARE(updated.row(0).number("CARBAKIYE"), balance);
    QCOMPARE(updated.row(0).number("CARALACAKTOP"), customer.number("CARALACAKTOP"));
    // An unknown customer code updates zero rows instead of failing.
    QCOMPARE(DemoPair::exec(eta, tsql::addToCustomerTotals(), {{"pTutar", gross}, {"pKod", "YOK"}}), 0);
    const RowSet entries =
        DemoPair::rows(eta, QStringLiteral("SELECT * FROM CARHAR WHERE CARHARREFNO=:r"), {{"r", carRefNo}});
    QCOMPARE(entries.rowCount(), 1);
    QCOMPARE(entries.row(0).text("CARHARACIKLAMA"), description);
    QCOMPARE(entries.row(0).text("CARHARISTIPKOD"), QStringLiteral("FATURA"));
    QCOMPARE(entries.row(0).dateTime("CARHARVADETAR"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

// The lookups of a line against every card, identity and withholding text the demo holds.
void TestTransferStatementWalk::lineResolutionLookups()
{
    namespace tsql = transfer::sql;
    Connection& eta = pair().eta();

    // A mapping row per mapped VEGA code; codes without one find nothing.
    const RowSet mappings = Query(eta, mapping::sql::stockMappingRows()).open();
    // The demo must hold more than ten mappings so the loop covers a real spread of codes.
    QVERIFY(mappings.rowCount() > 10);
    for (int i = 0; i < mappings.rowCount(); ++i) {
        // Each B_KOD finds exactly one row carrying the same E_KOD, so B_KOD values do not repeat.
        const RowSet found = DemoPair::rows(eta, tsql::mappingRow(), {{"pKod", mappings.row(i).text("B_KOD")}});
        QCOMPARE(found.rowCount(), 1);
        QCOMPARE(found.row(0).text("E_KOD"), mappings.row(i).text("E_KOD"));
    }
    const QStringList mapped = DemoPair::texts(mappings, "B_KOD");
    const RowSet vegaStock = Query(vega(), source::sql::vegaStockList(DemoPair::kFirm)).open();
    int unmapped = 0;
    // Every VEGA stock code missing from the mappings must find no row. At least one such code
    // must exist, so the empty case is actually exercised.
    for (const QString& code : DemoPair::texts(vegaStock, "CODE")) {
        if (mapped.contains(code))
            continue;
        QVERIFY(DemoPair::rows(eta, tsql::mappingRow(), {{"pKod", code}}).isEmpty());
        ++unmapped;
    }
    QVERIFY(unmapped > 0);

    // Stock cards come with an empty additional-tax code; a stock movement finds the same card.
    const RowSet cards = Query(eta, QStringLiteral("SELECT STKKOD,STKCINSI,STKBIRIM FROM STKKART")).open();
    for (int i = 0; i < cards.rowCount(); ++i) {
        const QString code = cards.row(i).text("STKKOD");
        // Every stock card must be found by its own code, with its unit and with empty VERKODU
        // text.
        const RowSet line = DemoPair::rows(eta, tsql::stockCardForLine(), {{"pKod", code}});
        QCOMPARE(line.rowCount(), 1);
        QCOMPARE(line.row(0).text("STKBIRIM"), cards.row(i).text("STKBIRIM"));
        QCOMPARE(line.row(0).text("VERKODU"), QString());
        const RowSet movement = DemoPair::rows(eta, tsql::stockCardForMovement(), {{"pKod", code}});
        QCOMPARE(movement.row(0).text("STKCINSI"), cards.row(i).text("STKCINSI"));
    }
    // An empty code finds no card, which is what an unmapped line binds.
    QVERIFY(DemoPair::rows(eta, tsql::stockCardForLine(), {{"pKod", QString()}}).isEmpty());

    // A service is found only through a tax definition of its group with VERTANTIP 1 and VERTANSIRANO 1;
    // one more service whose group has only a second-order definition.
    run(eta, {QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.VERGITAN (VERTANKOD,VERTANGRPKOD,VERTANTIP,VERTANSIRANO) "
                             "VALUES ('0015','IKINCI',1,2)"),
              QStringLiteral("INSERT INTO HIZMET (HIZKOD,HIZADI,HIZBIRIM,HIZEKVERGIKOD) "
                             "VALUES ('HZM-IKINCI','KİRALAMA','AY','IKINCI')")});
    // The expected tax code is worked out here by scanning the definitions. A definition counts
    // only if its group equals the service's HIZEKVERGIKOD and both VERTANTIP and VERTANSIRANO are
    // 1. When several qualify, the last in table order wins. The IKINCI row inserted above has
    // VERTANSIRANO 2, so HZM-IKINCI gets no code and must find no row.
    const RowSet taxes = Query(eta, QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.VERGITAN")).open();
    const RowSet services = Query(eta, QStringLiteral("SELECT HIZKOD,HIZEKVERGIKOD FROM HIZMET")).open();
    int notFound = 0;
    for (int i = 0; i < services.rowCount(); ++i) {
        QString taxCode;
        for (int t = 0; t < taxes.rowCount(); ++t) {
            const Row tax = taxes.row(t);
            if (tax.text("VERTANGRPKOD") == services.row(i).text("HIZEKVERGIKOD") && tax.integer("VERTANTIP") == 1 &&
                tax.integer("VERTANSIRANO") == 1)
                taxCode = tax.text("VERTANKOD");
        }
        const RowSet found =
            DemoPair::rows(eta, tsql::serviceCardForLine(), {{"pKod", services.row(i).text("HIZKOD")}});
        QCOMPARE(found.rowCount(), taxCode.isEmpty() ? 0 : 1);
        if (found.isEmpty())
            ++notFound;
        else
            QCOMPARE(found.row(0).text("VERKODU"), taxCode);
    }
    // Both a found service and a missing one must occur, so both branches are checked.
    QVERIFY(notFound > 0 && notFound < services.rowCount());

    // The accounting code: the last group in table order whose text occurs in the invoice's withholding text.
    const RowSet groups = Query(eta, tsql::accountingGroups()).open();
    QVERIFY(groups.rowCount() >= 2);
    const RowSet headers = Query(vega(), QStringLiteral("SELECT IND,TEVKIFATORAN FROM ") + headerTable()).open();
    int withheld = 0;
    for (int h = 0; h < headers.rowCount(); ++h) {
        const Row invoice = headers.row(h);
        QString expected;
        QString probed;
        // For each invoice the groups are walked in table order, and a later match overwrites an
        // earlier one. If groups A and B both occur in TEVKIFATORAN, the expected code is B's
        // MUH_KOD. A null text matches no group. The probe statement is run once per group with
        // the code wrapped in % signs, and it must settle on the same last group.
        for (int g = 0; g < groups.rowCount(); ++g) {
            const QString code = groups.row(g).text("VEGA_KOD");
            if (!invoice.isNull("TEVKIFATORAN") && invoice.text("TEVKIFATORAN").contains(code))
                expected = groups.row(g).text("MUH_KOD").trimmed();
            const RowSet probe = DemoPair::rows(
                vega(), source::sql::withholdingProbe(DemoPair::kFirm, DemoPair::kPeriod),
                {{"pTevkifat", QString(QLatin1Char('%') + code + QLatin1Char('%'))}, {"pREF", invoice.integer("IND")}});
            if (!probe.isEmpty())
                probed = groups.row(g).text("MUH_KOD").trimmed();
        }
        QCOMPARE(probed, expected);
        // An invoice counts as withheld when some group matched. At least one must, or the
        // comparison only ever checked empty codes.
        withheld += expected.isEmpty() ? 0 : 1;
    }
    QVERIFY(withheld > 0);

    // By identity number; a blank number would match the account whose identity row is blank,
    // which is why the transfer never looks a blank number up.
    const RowSet people = Query(eta, QStringLiteral("SELECT KIMKOD,KIMMERNISNO FROM KIMLIKLER")).open();
    for (int i = 0; i < people.rowCount(); ++i) {
        const RowSet found =
            DemoPair::rows(eta, tsql::customerByIdentityNumber(), {{"pkmNO", people.row(i).text("KIMMERNISNO")}});
        // Every identity row, blank ones included, must find exactly one customer. The customer
        // code is compared only for non-blank numbers.
        QCOMPARE(found.rowCount(), 1);
        if (!people.row(i).text("KIMMERNISNO").isEmpty())
            QCOMPARE(found.row(0).text("CARKOD"), people.row(i).text("KIMKOD"));
    }
    QVERIFY(
        DemoPair::rows(eta, tsql::customerByIdentityNumber(), {{"pkmNO", QStringLiteral("99999999999")}}).isEmpty());

    // The identity number the header writer reads from VEGA for an 11-character tax number.
    int read = 0;
    // The listing is read month by month across the year to collect persons.
    for (int month = 1; month <= 12; ++month) {
        const RowSet persons = listing(vega(), 1000, QStringLiteral("%"), 0, month);
        for (int i = 0; i < persons.rowCount(); ++i) {
            // Only 11-character tax numbers are read as identity numbers. The 10-character ones go
            // through the tax number lookup instead.
            if (persons.row(i).text("TAXNR").size() != 11)
                continue;
            const RowSet tck = DemoPair::rows(vega(), source::sql::identityNumber(DemoPair::kFirm, DemoPair::kPeriod),
                                              {{"pRef", persons.row(i).integer("LOGICALREF")}});
            QCOMPARE(tck.rowCount(), 1);
            // The identity number VEGA returns for the reference must equal the TCNO the listing
            // showed.
            QCOMPARE(tck.row(0).text("TCKNO"), persons.row(i).text("TCNO"));
            ++read;
        }
    }
    QVERIFY(read > 0);
}

// QTEST_GUILESS_MAIN runs the test class under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTransferStatementWalk)
#include "tst_transferstatementwalk.moc"
