/*
 * Runs Listing against a demo ETA and VEGA pair to check the invoice list. It covers which
 * invoices the count, series, month and transfer filters pick, and the columns and values of the
 * rows. It also covers how a customer with no row or two identity rows shows, and the order of the
 * log lines. Bad input, or a missing mapping table, must stop the run before the invoices are
 * read. The fixture and the stock mapping lists are built once and shared; only the log is cleared
 * between test functions.
 */
#include "app/Listing.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "mapping/StockMappingLists.h"
#include "source/SourceColumns.h"
#include "testsupport/DemoPair.h"
#include "testsupport/TestEngine.h"

#include <QTest>

#include <memory>

using app::Listing;
using source::ListingRequest;
using testsupport::DemoPair;

class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void filters_data();
    void filters();
    void headerRowAsDeclared();
    void customerWithoutRowListedWithEmptyColumns();
    void stepsLoggedInOrder();
    void badInputRunsNothing_data();
    void badInputRunsNothing();
    void missingMappingTableStopsBeforeTheInvoices();

private:
    QStringList numbers(const ListingRequest& request);
    db::RowSet list(const ListingRequest& request);

    std::unique_ptr<DemoPair> m_fixture;
    std::unique_ptr<mapping::StockMappingLists> m_lists;
    QStringList m_log;
};

void TestListing::initTestCase()
{
    // Called before the fixture is built, so the fixture uses the chosen engine.
    testsupport::selectEngineFromEnvironment();
    m_fixture = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
    // Shared lists that each listing fills. The bad-input and missing-table tests build their own
    // so they start empty.
    m_lists = std::make_unique<mapping::StockMappingLists>(m_fixture->eta(), m_fixture->vega());
}

void TestListing::init()
{
    m_log.clear();
}

db::RowSet TestListing::list(const ListingRequest& request)
{
    // Each log line goes to m_log, so the steps and the final count can be checked.
    return Listing(m_fixture->vega(), *m_lists).list(request, DemoPair::prefixes(), [this](const QString& line) {
        m_log.append(line);
    });
}

QStringList TestListing::numbers(const ListingRequest& request)
{
    const db::RowSet rows = list(request);
    QStringList found;
    for (int i = 0; i < rows.rowCount(); ++i)
        found.append(rows.row(i).text(QStringLiteral("FICHENO")));
    return found;
}

void TestListing::filters_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("transferred");
    QTest::addColumn<QStringList>("expected");

    // Returns (B0006) and cancelled invoices (B0007) never appear; B0002's customer has two identity rows.
    QTest::newRow("series B, March") << "100"
                                     << "B"
                                     << "03-MART" << false << QStringList{"B0001", "B0002", "B0002", "B0003"};
    // With count 2, only the first two rows in key order stay; B0002's second identity row is cut,
    // so the count limits rows, not invoices.
    QTest::newRow("count cuts rows in key order") << "2"
                                                  << "B"
                                                  << "03-MART" << false << QStringList{"B0001", "B0002"};
    // Blanks around the count are ignored: " 3 " gives three rows.
    QTest::newRow("count with blanks") << " 3 "
                                       << "B"
                                       << "03-MART" << false << QStringList{"B0001", "B0002", "B0002"};
    QTest::newRow("transferred") << "100"
                                 << "B"
                                 << "03-MART" << true << QStringList{"B0005"};
    // An empty series matches every series, since the pattern is then just "%".
    QTest::newRow("empty series lists every series")
        << "100"
        << ""
        << "03-MART" << false << QStringList{"B0001", "B0002", "B0002", "B0003", "A0001", "O'B01"};
    // The series goes into LIKE followed by "%", so "%01" becomes "%01%" and matches B0001, A0001
    // and O'B01, but not B0002.
    QTest::newRow("percent in the series") << "100"
                                           << "%01"
                                           << "03-MART" << false << QStringList{"B0001", "A0001", "O'B01"};
    // "_" stands for one character: "_0001%" matches B0001 and A0001 only.
    QTest::newRow("underscore in the series") << "100"
                                              << "_0001"
                                              << "03-MART" << false << QStringList{"B0001", "A0001"};
    // The apostrophe is passed as a bound value, so it is matched literally instead of ending the
    // statement text.
    QTest::newRow("apostrophe in the series") << "100"
                                              << "O'B"
                                              << "03-MART" << false << QStringList{"O'B01"};
    // The month counts by its first two characters: " 1-Ocak" gives " 1", month 1, which finds the
    // January invoice B0010.
    QTest::newRow("settings default month") << "100"
                                            << "B"
                                            << " 1-Ocak" << false << QStringList{"B0010"};
    // A lone digit is read as a month too: "4" finds the April invoice B0004.
    QTest::newRow("single digit month") << "100"
                                        << "B"
                                        << "4" << false << QStringList{"B0004"};
    QTest::newRow("December") << "100"
                              << "B"
                              << "12-ARALIK" << false << QStringList{"B0011"};
    // An unknown series gives no rows and still logs a count of 0.
    QTest::newRow("nothing found") << "100"
                                   << "Z"
                                   << "03-MART" << false << QStringList{};
}

void TestListing::filters()
{
    QFETCH(QString, count);
    QFETCH(QString, series);
    QFETCH(QString, month);
    QFETCH(bool, transferred);
    QFETCH(QStringList, expected);

    QCOMPARE(numbers({count, series, month, transferred}), expected);
    // The last log line reports the number of rows, repeated invoices included.
    QCOMPARE(m_log.last(), QStringLiteral("%1 ADET Aktarılacak Fatura Bulundu.").arg(expected.size()));
}

void TestListing::headerRowAsDeclared()
{
    const db::RowSet rows = list({QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("03-MART"), false});
    // All 23 columns come in the order and kinds of source::headerColumns, even when only one row
    // is asked for.
    QCOMPARE(rows.columnCount(), 23);
    QCOMPARE(rows.columnCount(), source::headerColumns().size());
    for (int i = 0; i < rows.columnCount(); ++i) {
        QCOMPARE(rows.columns().at(i).name, source::headerColumns().at(i).name);
        QCOMPARE(rows.columns().at(i).kind, source::headerColumns().at(i).kind);
    }
    const db::Row first = rows.row(0);
    QCOMPARE(first.value(QStringLiteral("LOGICALREF")), QVariant(1));
    QCOMPARE(first.value(QStringLiteral("TRCODE")), QVariant(8));
    // DATE_ comes back as a date and time, not as text.
    QCOMPARE(first.value(QStringLiteral("DATE_")), QVariant(QDateTime(QDate(2026, 3, 14), QTime(10, 30))));
    QCOMPARE(first.text(QStringLiteral("CODE")), QStringLiteral("C001"));
    QCOMPARE(first.text(QStringLiteral("DEFINITION_")), QStringLiteral("Çınar Ltd. Şti."));
    QCOMPARE(first.value(QStringLiteral("CLIENTREF")), QVariant(1));
    QCOMPARE(first.text(QStringLiteral("ADDR1")), QStringLiteral("Atatürk Cad. 1"));
    // An empty address line reads as an empty string.
    QCOMPARE(first.text(QStringLiteral("ADDR2")), QString());
    QCOMPARE(first.text(QStringLiteral("CITY")), QStringLiteral("İzmir"));
    QCOMPARE(first.text(QStringLiteral("COUNTRY")), QStringLiteral("TÜRKİYE"));
    QCOMPARE(first.text(QStringLiteral("TAXNR")), QStringLiteral("1234567890"));
    QCOMPARE(first.text(QStringLiteral("TAXOFFICE")), QStringLiteral("Konak"));
    QCOMPARE(first.text(QStringLiteral("TCNO")), QStringLiteral("11111111110"));
    QCOMPARE(first.value(QStringLiteral("GROSSTOTAL")), QVariant(118.5));
    QCOMPARE(first.value(QStringLiteral("NETTOTAL")), QVariant(100.25));
    QCOMPARE(first.value(QStringLiteral("TOTALVAT")), QVariant(18.25));
    QCOMPARE(first.value(QStringLiteral("TOTALDISCOUNTED")), QVariant(0.0));
    QCOMPARE(first.value(QStringLiteral("SENDCNT")), QVariant(0));
    QCOMPARE(first.value(QStringLiteral("EINVOICETYP")), QVariant(1));
}

void TestListing::customerWithoutRowListedWithEmptyColumns()
{
    // B0003's customer has no customer row, yet the invoice is listed once, with null customer
    // columns.
    const db::RowSet rows = list({QStringLiteral("100"), QStringLiteral("B0003"), QStringLiteral("03-MART"), false});
    QCOMPARE(rows.rowCount(), 1);
    for (const char* column : {"CODE", "DEFINITION_", "CLIENTREF", "ADDR1", "CITY", "TAXNR", "TCNO"})
        QVERIFY2(rows.row(0).isNull(QLatin1String(column)), column);
    // COUNTRY is filled even without a customer row.
    QCOMPARE(rows.row(0).text(QStringLiteral("COUNTRY")), QStringLiteral("TÜRKİYE"));

    const db::RowSet twice = list({QStringLiteral("100"), QStringLiteral("B0002"), QStringLiteral("03-MART"), false});
    QCOMPARE(twice.rowCount(), 2);
    QStringList identities{twice.row(0).text(QStringLiteral("TCNO")), twice.row(1).text(QStringLiteral("TCNO"))};
    // Sorted, because the order of the two identity rows is not fixed.
    identities.sort();
    QCOMPARE(identities, (QStringList{"22222222220", "33333333330"}));
}

void TestListing::stepsLoggedInOrder()
{
    list({QStringLiteral("100"), QStringLiteral("B"), QStringLiteral("03-MART"), false});
    // The three lists are loaded in this order before the invoice count is logged; the VEGA line
    // keeps its trailing blank.
    QCOMPARE(m_log, (QStringList{"ETA SQL Stok Kartı Sorgulandı.", "Stok Grubu Sorgulandı.",
                                 "VEGA Stok Kartı Sorgulandı. ", "4 ADET Aktarılacak Fatura Bulundu."}));
    // The fixture gives one ETA card and no mapping rows.
    QCOMPARE(m_lists->etaCards().rowCount(), 1);
    QCOMPARE(m_lists->mappingRows().rowCount(), 0);
    QCOMPARE(m_lists->vegaCards().rowCount(), 1); // only the active card
    QCOMPARE(m_lists->vegaCards().row(0).text(QStringLiteral("CODE")), QStringLiteral("S1"));
}

void TestListing::badInputRunsNothing_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("message");

    QTest::newRow("count abc") << "abc"
                               << "03-MART"
                               << "Fatura sayısı geçersiz: \"abc\"";
    QTest::newRow("count empty") << ""
                                 << "03-MART"
                                 << "Fatura sayısı geçersiz: \"\"";
    // Zero and negative counts are refused; a count must be at least one.
    QTest::newRow("count zero") << "0"
                                << "03-MART"
                                << "Fatura sayısı geçersiz";
    QTest::newRow("count negative") << "-5"
                                    << "03-MART"
                                    << "Fatura sayısı geçersiz";
    // Count text holding anything other than digits is refused before any statement runs.
    QTest::newRow("count with statement") << "1;DROP"
                                          << "03-MART"
                                          << "Fatura sayısı geçersiz";
    // A count too large for the number it is read into is refused.
    QTest::newRow("count too large") << "99999999999"
                                     << "03-MART"
                                     << "Fatura sayısı geçersiz";
    // Month text whose first two characters are not a number is refused, and the message quotes
    // the text.
    QTest::newRow("month Ay Seç") << "100"
                                  << "Ay Seç"
                                  << "Ay geçersiz: \"Ay Seç\"";
    QTest::newRow("month empty") << "100"
                                 << ""
                                 << "Ay geçersiz";
    // Months outside 1 to 12 are refused.
    QTest::newRow("month 13") << "100"
                              << "13-X"
                              << "Ay geçersiz";
    QTest::newRow("month 00") << "100"
                              << "00"
                              << "Ay geçersiz";
}

void TestListing::badInputRunsNothing()
{
    QFETCH(QString, count);
    QFETCH(QString, month);
    QFETCH(QString, message);

    // New lists, so the check below can show that nothing was loaded.
    mapping::StockMappingLists fresh(m_fixture->eta(), m_fixture->vega());
    try {
        Listing(m_fixture->vega(), fresh)
            .list({count, QStringLiteral("B"), month, false}, DemoPair::prefixes(),
                  [this](const QString& line) { m_log.append(line); });
        QFAIL("no error");
    } catch (const db::ValidationError& error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
    // Validation comes first: there is no log line, and the ETA card list has not even its
    // columns, so no query ran.
    QVERIFY(m_log.isEmpty());
    QCOMPARE(fresh.etaCards().columnCount(), 0);
}

void TestListing::missingMappingTableStopsBeforeTheInvoices()
{
    DemoPair fixture(DemoPair::Contents::ListingInvoices);
    // Dropping the mapping table makes the second step, the stock group query, fail.
    db::Query(fixture.eta(), QStringLiteral("DROP TABLE ETA_MASTERV8.dbo.KRV_VEGASTKGRUP")).execute();
    mapping::StockMappingLists lists(fixture.eta(), fixture.vega());
    QVERIFY_THROWS_EXCEPTION(db::SqlError,
                             Listing(fixture.vega(), lists)
                                 .list({QStringLiteral("100"), QStringLiteral("B"), QStringLiteral("03-MART"), false},
                                       DemoPair::prefixes(), [this](const QString& line) { m_log.append(line); }));
    // Only the first step was logged. The db::SqlError came before the VEGA cards and the invoices
    // were read, and the ETA cards stay loaded.
    QCOMPARE(m_log, QStringList{"ETA SQL Stok Kartı Sorgulandı."});
    QCOMPARE(lists.etaCards().rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
