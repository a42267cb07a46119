/*
 * Runs the browse SQL statements behind the customer, stock and invoice browsers against the demo
 * data on the fixture's eta connection. Each result is checked against plain SELECTs over the same
 * tables. Each slot first reads raw rows such as accounts, barcodes or invoices, and derives a
 * concrete value from them, for example a code prefix or a card with two barcodes. It binds that
 * value into the statement under test and compares row counts, order and columns. stockBrowser
 * also updates one barcode, so its later queries see the changed row.
 */
#include "browse/BrowseStatements.h"
#include "testsupport/StatementWalkTest.h"

#include <QTest>

#include <algorithm>

using namespace testsupport::walk;

// The browse/ statements (the customer, stock and invoice browsers) run against the demo pair, on the engine CTest
// names.
class TestBrowseStatementWalk : public testsupport::StatementWalkTest
{
    Q_OBJECT

private slots:
    void customerBrowser();
    void stockBrowser();
    void invoiceBrowser();
};

void TestBrowseStatementWalk::customerBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = pair().eta();
    const RowSet accounts = Query(eta, QStringLiteral("SELECT CARKOD,CARUNVAN FROM CARKART ORDER BY CARKOD")).open();
    // The first four characters of the lowest code become a begins-with pattern once % is
    // appended, e.g. 120.01.001 gives 120.% and so matches every account under 120.
    const QString prefix = accounts.row(0).text("CARKOD").left(4);
    const RowSet byCode = DemoPair::rows(eta, bsql::customersByCode(), {{"pKod", QString(prefix + QLatin1Char('%'))}});
    // One row per account: address-less accounts stay, second addresses do not double them.
    QCOMPARE(byCode.rowCount(),
             countWhere(accounts, [&](const Row& r) { return r.text("CARKOD").startsWith(prefix); }));
    // Order is checked on the codes the statement itself returns, not on the accounts query that
    // was already sorted.
    QStringList codes = DemoPair::texts(byCode, "CARKOD");
    QVERIFY(std::is_sorted(codes.cbegin(), codes.cend()));
    // The demo data must hold both an account with no first address line and one with a phone, so
    // the join keeps address-less accounts yet still fills address columns where they exist.
    QVERIFY(countWhere(byCode, [](const Row& r) { return r.text("ADRADRES1").isEmpty(); }) > 0);
    QVERIFY(countWhere(byCode, [](const Row& r) { return !r.text("ADRTEL1").isEmpty(); }) > 0);
    // A leading apostrophe travels inside the bound value, so the statement must still run and
    // simply find no code starting with it.
    QVERIFY(
        DemoPair::rows(eta, bsql::customersByCode(), {{"pKod", QString(QLatin1Char('\'') + prefix + QLatin1Char('%'))}})
            .isEmpty());

    // The title comes from the highest-coded account; its first three characters plus % must find
    // it, every hit must start with them, and at most 100 rows come back.
    const QString title = accounts.row(accounts.rowCount() - 1).text("CARUNVAN");
    const RowSet byTitle =
        DemoPair::rows(eta, bsql::customersByTitle(), {{"pUnvan", QString(title.left(3) + QLatin1Char('%'))}});
    QVERIFY(DemoPair::texts(byTitle, "CARUNVAN").contains(title));
    QVERIFY(byTitle.rowCount() <= 100);
    for (const QString& t : DemoPair::texts(byTitle, "CARUNVAN"))
        QVERIFY(t.startsWith(title.left(3)));

    const RowSet moves = Query(eta, QStringLiteral("SELECT CARHARCARKOD FROM CARHAR")).open();
    QVERIFY(!moves.isEmpty());
    // The account of the first movement row is used so the history is known to be non-empty; its
    // length must equal that account's movement count, listed newest date first.
    const QString booked = moves.row(0).text("CARHARCARKOD");
    const RowSet history = DemoPair::rows(eta, bsql::customerTransactions(), {{"pCarKod", booked}});
    QCOMPARE(history.rowCount(), countWhere(moves, [&](const Row& r) { return r.text("CARHARCARKOD") == booked; }));
    for (int i = 1; i < history.rowCount(); ++i)
        QVERIFY(history.row(i - 1).dateTime("CARHARTAR") >= history.row(i).dateTime("CARHARTAR"));
    // YOK is expected to be no account code, so the history is empty.
    QVERIFY(DemoPair::rows(eta, bsql::customerTransactions(), {{"pCarKod", QStringLiteral("YOK")}}).isEmpty());
}

void TestBrowseStatementWalk::stockBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = pair().eta();
    // Only the exact text Veya gives OR; Ve and any other spelling, even lowercase veya, fall back
    // to AND.
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("Veya")), bsql::Combinator::Or);
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("Ve")), bsql::Combinator::And);
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("veya")), bsql::Combinator::And);
    QCOMPARE(bsql::stockSearchFirstFields().size(), 7);
    // The second field list is the first one without its first entry, so it holds six fields.
    QCOMPARE(bsql::stockSearchSecondFields(), bsql::stockSearchFirstFields().mid(1));

    // A card with two barcode rows.
    const RowSet barcodes = Query(eta, bsql::barcodesForRenumbering()).open();
    QString twice;
    // The loop stops at the first row with barcode item 2, so the card found has at least two
    // barcodes.
    for (int i = 0; i < barcodes.rowCount() && twice.isEmpty(); ++i) {
        if (barcodes.row(i).integer("STKBARITEMNO") == 2)
            twice = barcodes.row(i).text("STKBARSTKKOD");
    }
    QVERIFY(!twice.isEmpty());
    const RowSet cardRows =
        DemoPair::rows(eta, QStringLiteral("SELECT STKCINSI,STKOZKOD1 FROM STKKART WHERE STKKOD=:k"), {{"k", twice}});
    const QString name = cardRows.row(0).text("STKCINSI");
    const QString group = cardRows.row(0).text("STKOZKOD1");

    // The card's own name and group, each wrapped in %, must find it when both fields are
    // required.
    const QString both =
        bsql::stockSearch(QStringLiteral("STKCINSI"), bsql::Combinator::And, QStringLiteral("STKOZKOD1"));
    const RowSet found =
        DemoPair::rows(eta, both, {{"pText1", QString(u'%' + name + u'%')}, {"pText2", QString(u'%' + group + u'%')}});
    QVERIFY(DemoPair::texts(found, "STKKOD").contains(twice));
    // Every hit carries barcode item 1, so a card with several barcodes is not repeated once per
    // barcode.
    QCOMPARE(countWhere(found, [](const Row& r) { return r.integer("STKBARITEMNO") != 1; }), 0);
    // Under AND a second term that matches nothing empties the whole result.
    QVERIFY(
        DemoPair::rows(eta, both, {{"pText1", QString(u'%' + name + u'%')}, {"pText2", QStringLiteral("%YOK YOK%")}})
            .isEmpty());
    // With OR too the card comes once, with its first barcode.
    const QString either =
        bsql::stockSearch(QStringLiteral("STKKOD"), bsql::Combinator::Or, QStringLiteral("STKCINSI"));
    // The first term matches nothing and the second is the exact name without wildcards, so the
    // card can only come through the second field, and it must appear just once.
    const RowSet orRows = DemoPair::rows(eta, either, {{"pText1", QStringLiteral("%YOK YOK%")}, {"pText2", name}});
    QCOMPARE(countWhere(orRows, [&](const Row& r) { return r.text("STKKOD") == twice; }), 1);
    // No criterion: every card once.
    const RowSet all = Query(eta, bsql::stockSearch({}, bsql::Combinator::And, {})).open();
    QCOMPARE(all.rowCount(), Query(eta, QStringLiteral("SELECT STKKOD FROM STKKART")).open().rowCount());
    // Each pair must be refused with db::ValidationError: extra SQL after a field name, STKKOD as
    // the second field, and a lowercase name, which shows the field check is case-sensitive.
    const QList<std::pair<const char*, const char*>> badFields{
        {"STKKOD; DROP TABLE STKKART", "STKCINSI"}, {"STKCINSI", "STKKOD"}, {"stkcinsi", "STKOZKOD1"}};
    for (const auto& [first, second] : badFields) {
        QVERIFY_THROWS_EXCEPTION(
            db::ValidationError,
            bsql::stockSearch(QString::fromLatin1(first), bsql::Combinator::And, QString::fromLatin1(second)));
    }

    // Prices by card and number, with the price type's name under its Turkish alias.
    const RowSet prices = DemoPair::rows(
        eta, QStringLiteral("SELECT STKFIYNO,STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:k"), {{"k", twice}});
    QVERIFY(!prices.isEmpty());
    // The card's last price row supplies the price number; the statement must return exactly that
    // price with its amount, number and the type name from STKFIYTIP.
    const int number = prices.row(prices.rowCount() - 1).integer("STKFIYNO");
    const RowSet price = DemoPair::rows(eta, bsql::prices(), {{"STKKOD", twice}, {"pFiyatNo", number}});
    QCOMPARE(price.rowCount(), 1);
    QCOMPARE(price.row(0).number("Fiyat"), prices.row(prices.rowCount() - 1).number("STKFIYTUTAR"));
    QCOMPARE(price.row(0).integer("Fiyat No"), number);
    const RowSet type =
        DemoPair::rows(eta, QStringLiteral("SELECT STKFTFIYADI FROM STKFIYTIP WHERE STKFTFIYNO=:n"), {{"n", number}});
    QCOMPARE(price.row(0).text("Fiyat Adı"), type.row(0).text("STKFTFIYADI"));
    // Price number 11 is expected to have no row for this card, so nothing comes back.
    QVERIFY(DemoPair::rows(eta, bsql::prices(), {{"STKKOD", twice}, {"pFiyatNo", 11}}).isEmpty());

    // Barcodes in barcode order; renumbering touches one row, not every row of the card.
    QStringList codes = DemoPair::texts(barcodes, "STKBARKOD");
    QVERIFY(std::is_sorted(codes.cbegin(), codes.cend()));
    // Barcode item 2 of the card is bound by both card code and item number, and the update must
    // report one changed row.
    QCOMPARE(DemoPair::exec(eta, bsql::updateBarcode(),
                            {{"pBarkod", QStringLiteral("78000000")}, {"pStkKod", twice}, {"pItemNo", 2}}),
             1);
    const RowSet renumbered = Query(eta, bsql::barcodesForRenumbering()).open();
    // 78000000 must sort ahead of every demo barcode, so after the update it is the first row,
    // belongs to the card and occurs only once.
    QCOMPARE(renumbered.row(0).text("STKBARKOD"), QStringLiteral("78000000"));
    QCOMPARE(renumbered.row(0).text("STKBARSTKKOD"), twice);
    QCOMPARE(countWhere(renumbered, [](const Row& r) { return r.text("STKBARKOD") == QLatin1String("78000000"); }), 1);
}

void TestBrowseStatementWalk::invoiceBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = pair().eta();
    const RowSet raw = Query(eta, QStringLiteral("SELECT FATFISREFNO,FATFISCARKOD,FATFISCARUNVAN FROM FATFIS")).open();
    QVERIFY(!raw.isEmpty());
    const RowSet latest = Query(eta, bsql::latestInvoices()).open();
    // The latest list holds at most 100 invoices and starts with the highest reference number.
    QCOMPARE(latest.rowCount(), std::min(100, raw.rowCount()));
    QCOMPARE(latest.row(0).integer("FATFISREFNO"), highest(eta, "FATFIS", "FATFISREFNO"));

    const Row invoice = raw.row(0);
    // The first raw invoice supplies code and title, each wrapped in % for a contains match.
    const QString code = QString(u'%' + invoice.text("FATFISCARKOD") + u'%');
    const QString title = QString(u'%' + invoice.text("FATFISCARUNVAN") + u'%');
    const QString both = bsql::invoiceSearch(true, bsql::Combinator::And, true);
    const QString either = bsql::invoiceSearch(true, bsql::Combinator::Or, true);
    const RowSet matched = DemoPair::rows(eta, both, {{"pKod", code}, {"pUnvan", title}});
    QVERIFY(DemoPair::texts(matched, "FATFISREFNO").contains(invoice.text("FATFISREFNO")));
    // Under AND an unmatched code empties the result; under OR the same code leaves the title
    // matches, which the demo data makes exactly as many as the AND matches.
    QVERIFY(DemoPair::rows(eta, both, {{"pKod", QStringLiteral("%YOK%")}, {"pUnvan", title}}).isEmpty());
    QCOMPARE(DemoPair::rows(eta, either, {{"pKod", QStringLiteral("%YOK%")}, {"pUnvan", title}}).rowCount(),
             matched.rowCount());
    const RowSet everything =
        DemoPair::rows(eta, both, {{"pKod", QStringLiteral("%")}, {"pUnvan", QStringLiteral("%")}});
    QCOMPARE(everything.rowCount(), raw.rowCount());
    for (int i = 1; i < everything.rowCount(); ++i)
        QVERIFY(everything.row(i - 1).dateTime("FATFISTAR") <= everything.row(i).dateTime("FATFISTAR"));

    const int refNo = invoice.integer("FATFISREFNO");
    // Lines are fetched by reference number and must equal the FATHAR rows carrying it; one past
    // the highest reference has no lines.
    const RowSet lines = DemoPair::rows(eta, bsql::invoiceLines(), {{"pRefNo", refNo}});
    const RowSet allLines = Query(eta, QStringLiteral("SELECT FATHARREFNO FROM FATHAR")).open();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.rowCount(), countWhere(allLines, [&](const Row& r) { return r.integer("FATHARREFNO") == refNo; }));
    QVERIFY(
        DemoPair::rows(eta, bsql::invoiceLines(), {{"pRefNo", highest(eta, "FATFIS", "FATFISREFNO") + 1}}).isEmpty());
}

QTEST_GUILESS_MAIN(TestBrowseStatementWalk)
#include "tst_browsestatementwalk.moc"
