/*
 * Tests InvoiceLines::load against a demo pair holding the listing invoices, and tests
 * source::conform on a row set built by hand. initTestCase builds one fixture, and every slot
 * shares it because no slot here writes to it. Each load goes through the private load helper with
 * the demo prefixes. The checks cover: the declared line columns in order and kind, TOTAL as
 * FIYATI times MIKTAR, a second line whose SATFIYAT is null but which is still listed, empty
 * results that keep all 31 columns, and failures on bad prefixes.
 */
#include "db/SqlError.h"
#include "source/InvoiceLines.h"
#include "source/SourceColumns.h"
#include "testsupport/DemoPair.h"
#include "testsupport/TestEngine.h"

#include <QTest>

#include <memory>

using testsupport::DemoPair;

class TestInvoiceLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void linesAsDeclared();
    void totalIsPriceTimesQuantity();
    void lineWithoutUnitRowIsListed();
    void emptyLists_data();
    void emptyLists();
    void badPrefixFails();
    void conformNamesRepeatedColumnsAndRounds();

private:
    // Builds a fresh InvoiceLines on the fixture's vega connection for each call, so every slot
    // reads the same shared data through the same prefixes.
    db::RowSet load(int key) { return source::InvoiceLines(m_fixture->vega()).load(key, DemoPair::prefixes()); }

    // Set once in initTestCase and never reset, so a slot that wrote to it would change what later
    // slots read.
    std::unique_ptr<DemoPair> m_fixture;
};

void TestInvoiceLines::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    // ListingInvoices starts from empty demo tables and then adds the listing invoices, so keys 1
    // and 3 below refer to those invoices.
    m_fixture = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
}

void TestInvoiceLines::linesAsDeclared()
{
    const db::RowSet lines = load(1);
    QCOMPARE(lines.rowCount(), 2);
    // Thirty-one is the length of the declared line columns; the loop then checks each column's
    // name and kind by position.
    QCOMPARE(lines.columnCount(), 31);
    for (int i = 0; i < lines.columnCount(); ++i) {
        QCOMPARE(lines.columns().at(i).name, source::lineColumns().at(i).name);
        QCOMPARE(lines.columns().at(i).kind, source::lineColumns().at(i).kind);
    }
    // columnIndex gives -1 for a name absent from the set, so KDVTUTAR is not among the declared
    // columns.
    QCOMPARE(lines.columnIndex(QStringLiteral("KDVTUTAR")), -1);
    const db::Row first = lines.row(0);
    QCOMPARE(first.text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    QCOMPARE(first.value(QStringLiteral("MIKTAR")), QVariant(3.0));
    QCOMPARE(first.value(QStringLiteral("KDV")), QVariant(20));
    QCOMPARE(first.value(QStringLiteral("ISK1")), QVariant(5.0));
    QCOMPARE(first.value(QStringLiteral("AFIYATI")), QVariant(7.0));
    // AFIYATI_1 is the second raw column named AFIYATI, as conform names repeats, and here it
    // carries the same 7.0.
    QCOMPARE(first.value(QStringLiteral("AFIYATI_1")), QVariant(7.0));
    QCOMPARE(first.value(QStringLiteral("MATRAH")), QVariant(7.0));
    QCOMPARE(first.value(QStringLiteral("SATFIYAT")), QVariant(12.5));
    QCOMPARE(first.value(QStringLiteral("SELECTED")), QVariant(false));
    QCOMPARE(first.text(QStringLiteral("BIRIM")), QStringLiteral("ADET"));
    QCOMPARE(first.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Açıklama"));
}

void TestInvoiceLines::totalIsPriceTimesQuantity()
{
    const db::RowSet lines = load(1);
    // FIYATI 10 × MIKTAR 3, whatever AFIYATI (7) holds; 4.125 × 1.5 keeps its places.
    QCOMPARE(lines.row(0).value(QStringLiteral("TOTAL")), QVariant(30.0));
    // 4.125 × 1.5 = 6.1875, so no rounding to fewer places is applied to TOTAL.
    QCOMPARE(lines.row(1).value(QStringLiteral("TOTAL")), QVariant(6.1875));
}

void TestInvoiceLines::lineWithoutUnitRowIsListed()
{
    const db::RowSet lines = load(1);
    QCOMPARE(lines.row(1).text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    // Row 1 is S2: SATFIYAT is null while BIRIM still holds text.
    QVERIFY(lines.row(1).isNull(QStringLiteral("SATFIYAT")));
    QCOMPARE(lines.row(1).text(QStringLiteral("BIRIM")), QStringLiteral("KUTU"));
}

void TestInvoiceLines::emptyLists_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("key 0 of an empty invoice list") << 0;
    QTest::newRow("invoice without lines") << 3;
}

void TestInvoiceLines::emptyLists()
{
    QFETCH(int, key);
    const db::RowSet lines = load(key);
    QCOMPARE(lines.rowCount(), 0);
    // The declared column set comes back even with no rows, so callers can look up columns without
    // checking the row count first.
    QCOMPARE(lines.columnCount(), 31);
}

void TestInvoiceLines::badPrefixFails()
{
    // A well-formed but unknown prefix fails in the database as SqlError, while one with statement
    // characters is refused by prefix validation as ValidationError.
    QVERIFY_THROWS_EXCEPTION(
        db::SqlError,
        source::InvoiceLines(m_fixture->vega()).load(1, {QStringLiteral("F9999"), QStringLiteral("D01")}));
    QVERIFY_THROWS_EXCEPTION(
        db::ValidationError,
        source::InvoiceLines(m_fixture->vega()).load(1, {QStringLiteral("F0101;--"), QStringLiteral("D01")}));
}

void TestInvoiceLines::conformNamesRepeatedColumnsAndRounds()
{
    using db::ColumnKind;
    // All raw columns are Text holding strings; conform must convert each value to its declared
    // kind.
    const db::RowSet raw(
        {{QStringLiteral("a"), ColumnKind::Text},
         {QStringLiteral("A"), ColumnKind::Text},
         {QStringLiteral("D"), ColumnKind::Text}},
        {{QStringLiteral("1.123456789"), QStringLiteral("7"), QStringLiteral("2026-03-14 10:30:00.000")},
         {QVariant(), QStringLiteral("8"), QVariant()}});
    // Names match case-insensitively by occurrence: A takes the first of a/A ("1.123456789") and
    // A_1 the second ("7"). The 6 on A rounds it to 1.123457.
    const QList<db::DeclaredColumn> declared = {{QStringLiteral("A_1"), ColumnKind::Integer},
                                                {QStringLiteral("A"), ColumnKind::Float, 0, 6},
                                                {QStringLiteral("D"), ColumnKind::DateTime}};
    const db::RowSet rows = source::conform(raw, declared);
    QCOMPARE(rows.value(0, 0), QVariant(7));
    QCOMPARE(rows.value(0, 1), QVariant(1.123457));
    // DateTime text with milliseconds is parsed into a QDateTime.
    QCOMPARE(rows.value(0, 2), QVariant(QDateTime(QDate(2026, 3, 14), QTime(10, 30))));
    // Null raw values stay null through the Float and DateTime conversions.
    QVERIFY(rows.value(1, 1).isNull());
    QVERIFY(rows.value(1, 2).isNull());
    // A_2 asks for a third occurrence of A that raw lacks, so conform throws SqlError.
    QVERIFY_THROWS_EXCEPTION(db::SqlError, source::conform(raw, {{QStringLiteral("A_2"), ColumnKind::Text}}));
}

QTEST_GUILESS_MAIN(TestInvoiceLines)
#include "tst_invoicelines.moc"
