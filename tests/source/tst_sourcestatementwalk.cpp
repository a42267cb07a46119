/*
 * Runs the SQL built in source::sql (invoice listing, send-count mark, booking flag, invoice
 * lines, stock list and prefix checks) against the demo pair. Unqualified helpers such as vega(),
 * pair(), headerTable(), listing(), countWhere, Query and RowSet come from StatementWalkTest or
 * testsupport::walk. Expected results are built independently with plain queries over the header,
 * line and stock tables. They are then compared key by key with what the built statements return.
 * The last test feeds malformed prefixes to the builders and expects ValidationError.
 */
#include "source/SourceStatements.h"
#include "testsupport/StatementWalkTest.h"
#include "tools/demo/DemoGenerator.h"

#include <QTest>

using namespace testsupport::walk;

// The source/ statements (VEGA listing, selection marks, lines and prefixes) run against the demo pair, on the engine
// CTest names.
class TestSourceStatementWalk : public testsupport::StatementWalkTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sourceListing();
    void selectionMarksAndLines();
    void vegaPrefixesAreChecked();
};

void TestSourceStatementWalk::initTestCase()
{
    const demo::DemoOptions options;
    // Every statement here is built with DemoPair's constants, so the generator's default prefixes
    // must equal them.
    QCOMPARE(options.firmPrefix, DemoPair::kFirm);
    QCOMPARE(options.periodPrefix, DemoPair::kPeriod);
}

void TestSourceStatementWalk::sourceListing()
{
    // Reads every header row directly, as the reference that listing results are checked against.
    const RowSet all = Query(vega(), QStringLiteral("SELECT IND,BELGENO,TARIH,ENTEGRE,IADE,IPTAL FROM ") +
                                         headerTable() + QStringLiteral(" ORDER BY IND"))
                           .open();
    // Keeps keys with the given TARIH month, BELGENO prefix and ENTEGRE value, with IADE and IPTAL
    // both 0; an empty series matches every number. Keys come in IND order, so the comparison also
    // checks the listing's order.
    const auto expected = [&](int month, const QString& series, int transferred) {
        QList<int> keys;
        for (int i = 0; i < all.rowCount(); ++i) {
            const Row r = all.row(i);
            if (r.dateTime("TARIH").date().month() == month && r.text("BELGENO").startsWith(series) &&
                r.integer("ENTEGRE") == transferred && r.integer("IADE") == 0 && r.integer("IPTAL") == 0)
                keys.append(r.integer("IND"));
        }
        return keys;
    };
    // LOGICALREF in the listing is compared with IND from the reference rows.
    const auto keys = [](const RowSet& rows) {
        QList<int> list;
        for (int i = 0; i < rows.rowCount(); ++i)
            list.append(rows.row(i).integer("LOGICALREF"));
        return list;
    };

    // Month by month: not transferred, transferred, one series; returns and cancelled invoices never.
    int listed = 0;
    int withTaxNumber = 0;
    int withIdentity = 0;
    for (int month = 1; month <= 12; ++month) {
        // A cap of 1000 is above the fixture's row count, so it never hides rows; the fourth
        // argument is compared with ENTEGRE.
        const RowSet rows = listing(vega(), 1000, QStringLiteral("%"), 0, month);
        QCOMPARE(keys(rows), expected(month, QString(), 0));
        QCOMPARE(keys(listing(vega(), 1000, QStringLiteral("%"), 1, month)), expected(month, QString(), 1));
        QCOMPARE(keys(listing(vega(), 1000, QStringLiteral("B%"), 0, month)), expected(month, QStringLiteral("B"), 0));
        listed += rows.rowCount();
        // Counts open rows whose TAXNR is exactly 10 characters.
        withTaxNumber += countWhere(rows, [](const Row& r) { return r.text("TAXNR").size() == 10; });
        withIdentity += countWhere(rows, [](const Row& r) { return !r.text("TCNO").isEmpty(); });
    }
    // These guards stop a vacuous pass. The fixture must list invoices, some with a 10-character
    // TAXNR, some with TCNO, and at least one transferred January invoice.
    QVERIFY(listed > 10);
    QVERIFY(withTaxNumber > 0);
    QVERIFY(withIdentity > 0);
    QVERIFY(!expected(1, QString(), 1).isEmpty());

    // The count as a cap, the series as a pattern.
    const RowSet january = listing(vega(), 100, QStringLiteral("%"), 0, 1);
    QVERIFY(january.rowCount() > 1);
    // With a cap of 1 the listing returns exactly the first key of the uncapped January list.
    QCOMPARE(keys(listing(vega(), 1, QStringLiteral("%"), 0, 1)), keys(january).mid(0, 1));
    // The quote in '% is taken as part of the pattern, so nothing matches and the result is empty
    // rather than an error.
    QVERIFY(listing(vega(), 100, QStringLiteral("'%"), 0, 1).isEmpty());

    // The listing has 23 columns, with LOGICALREF as Integer and DATE_ as DateTime.
    QCOMPARE(january.columnCount(), 23);
    QCOMPARE(january.columns().at(january.columnIndex("LOGICALREF")).kind, db::ColumnKind::Integer);
    QCOMPARE(january.columns().at(january.columnIndex("DATE_")).kind, db::ColumnKind::DateTime);
    for (int i = 0; i < january.rowCount(); ++i) {
        const Row r = january.row(i);
        QCOMPARE(r.text("COUNTRY"), QStringLiteral("TÜRKİYE"));
        QCOMPARE(r.integer("EINVOICETYP"), 1);
        QCOMPARE(r.integer("SENDCNT"), 0);
        // TOTALVAT must equal GROSSTOTAL minus NETTOTAL within 1e-9 on every row.
        QVERIFY(qAbs(r.number("TOTALVAT") - (r.number("GROSSTOTAL") - r.number("NETTOTAL"))) < 1e-9);
    }
}

void TestSourceStatementWalk::selectionMarksAndLines()
{
    Connection& vega = pair().vega();
    const RowSet january = listing(vega, 100, QStringLiteral("%"), 0, 1);
    // The first open January invoice is the one marked, flagged and read for lines below.
    const int ref = january.row(0).integer("LOGICALREF");
    const QString mark = source::sql::setSendCount(DemoPair::kFirm, DemoPair::kPeriod);
    const QString flag = source::sql::flagBooked(DemoPair::kFirm, DemoPair::kPeriod);

    // exec returns the affected row count; marking with 1 takes the invoice out of the open
    // listing.
    QCOMPARE(DemoPair::exec(vega, mark, {{"pSendCnt", 1}, {"pRef", ref}}), 1);
    QCOMPARE(listing(vega, 100, QStringLiteral("%"), 0, 1).rowCount(), january.rowCount() - 1);
    // The booking flag changes nothing on an invoice already flagged.
    QCOMPARE(DemoPair::exec(vega, flag, {{"pRef", ref}}), 0);
    QCOMPARE(DemoPair::exec(vega, mark, {{"pSendCnt", 0}, {"pRef", ref}}), 1);
    // Setting 0 twice still reports one row each time, so the count is rows matched, not rows
    // changed.
    QCOMPARE(DemoPair::exec(vega, mark, {{"pSendCnt", 0}, {"pRef", ref}}), 1);
    // With the send count back at 0, flagBooked updates one row, where it updated none while the
    // invoice was marked.
    QCOMPARE(DemoPair::exec(vega, flag, {{"pRef", ref}}), 1);
    // An unknown reference matches no row and reports 0.
    QCOMPARE(DemoPair::exec(vega, mark, {{"pSendCnt", 0}, {"pRef", 999999}}), 0);

    // Lines: every line of the invoice, TOTAL from FIYATI (not AFIYATI), the unit's first price.
    const QString raw =
        QStringLiteral("SELECT K.IND,K.FIYATI,K.MIKTAR,B.SATISFIYATI1 FROM ") +
        source::sql::vegaPeriodTable(DemoPair::kFirm, DemoPair::kPeriod, QStringLiteral("TBLSATFATHAREKET")) +
        QStringLiteral(" K LEFT JOIN ") + source::sql::vegaFirmTable(DemoPair::kFirm, QStringLiteral("TBLBIRIMLEREX")) +
        QStringLiteral(" B ON B.IND=K.BIRIMEX WHERE K.EVRAKNO=:r ORDER BY K.IND");
    // The LEFT JOIN keeps lines with no matching BIRIMEX row, and their SATISFIYATI1 is null.
    const RowSet expected = DemoPair::rows(vega, raw, {{"r", ref}});
    const RowSet lines =
        DemoPair::rows(vega, source::sql::invoiceLines(DemoPair::kFirm, DemoPair::kPeriod), {{"pFatRef", ref}});
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.rowCount(), expected.rowCount());
    bool totalsFromPrice = true;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row line = lines.row(i);
        totalsFromPrice =
            totalsFromPrice && qAbs(line.number("TOTAL") - line.number("FIYATI") * line.number("MIKTAR")) < 1e-9;
        QVERIFY(line.integer("KDV") > 0);
        // SATFIYAT must be null exactly where the reference join found no unit row.
        QCOMPARE(line.isNull("SATFIYAT"), expected.row(i).isNull("SATISFIYATI1"));
    }
    // This invoice's first line has a whole-number total: the later totals must still keep their fractions.
    QVERIFY(totalsFromPrice);
    // Reference 0 belongs to no invoice, so the lines statement returns no rows.
    QVERIFY(DemoPair::rows(vega, source::sql::invoiceLines(DemoPair::kFirm, DemoPair::kPeriod), {{"pFatRef", 0}})
                .isEmpty());

    const RowSet stock = Query(vega, source::sql::vegaStockList(DemoPair::kFirm)).open();
    const RowSet cards = Query(vega, QStringLiteral("SELECT STOKKODU,AKTIF FROM ") +
                                         source::sql::vegaFirmTable(DemoPair::kFirm, "TBLSTOKLAR"))
                             .open();
    // The stock list holds only cards with AKTIF equal to 0, which are fewer than all cards.
    QVERIFY(stock.rowCount() < cards.rowCount());
    QCOMPARE(stock.rowCount(), countWhere(cards, [](const Row& r) { return r.integer("AKTIF") == 0; }));
}

void TestSourceStatementWalk::vegaPrefixesAreChecked()
{
    // The table name is the firm prefix, then the period prefix, then the bare table name.
    QCOMPARE(headerTable(), QStringLiteral("F0101D01TBLSATFATBASLIK"));
    // An underscore inside a prefix is accepted.
    QCOMPARE(source::sql::vegaFirmTable(QStringLiteral("F_01"), QStringLiteral("TBLCARI")),
             QStringLiteral("F_01TBLCARI"));
    // Each of these is refused: trailing space, statement characters, a quote, dots, a non-ASCII
    // letter, a leading digit and a leading underscore.
    const QStringList bad{QStringLiteral("F0101 "), QStringLiteral("F01;DROP TABLE X--"),
                          QStringLiteral("F'01"),   QStringLiteral("F01.dbo."),
                          QStringLiteral("Ş01"),    QStringLiteral("0101"),
                          QStringLiteral("_F01")};
    for (const QString& prefix : bad) {
        try {
            source::sql::invoiceList(prefix, DemoPair::kPeriod);
            QFAIL(qPrintable(prefix));
        } catch (const db::ValidationError& error) {
            // The message must contain "firma ön eki" and the rejected prefix itself.
            QVERIFY2(error.message().contains(QStringLiteral("firma ön eki")), qPrintable(error.message()));
            QVERIFY(error.message().contains(prefix));
        }
        // The same strings are refused as a period prefix and by vegaStockList.
        QVERIFY_THROWS_EXCEPTION(db::ValidationError, source::sql::flagBooked(DemoPair::kFirm, prefix));
        QVERIFY_THROWS_EXCEPTION(db::ValidationError, source::sql::vegaStockList(prefix));
    }
}

QTEST_GUILESS_MAIN(TestSourceStatementWalk)
#include "tst_sourcestatementwalk.moc"
