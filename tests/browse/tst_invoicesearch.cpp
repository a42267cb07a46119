/*
 * Tests InvoiceSearch against a fresh demo database pair that is made before each test function
 * and dropped after it, seeded with four ETA invoices that differ in date, account code and title.
 * The tests check which reference numbers come back and in what order for the first opening, for a
 * search on code and title joined by a combinator, for a repeat of the last search after new rows
 * arrive, and for the lines of one invoice.
 */
#include "browse/InvoiceSearch.h"
#include "testsupport/DemoPair.h"

#include <QTest>

using testsupport::DemoPair;

using browse::InvoiceSearch;
using browse::sql::Combinator;

class TestInvoiceSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningListsTheNewest();
    void search_data();
    void search();
    void reopeningRepeatsTheLastSearch();
    void linesOfOneInvoice();

private:
    // Reduces a result to its FATFISREFNO column as text, so a result can be compared with a plain
    // list such as {"3", "1"}.
    QStringList refNos(const db::RowSet& rows) { return DemoPair::texts(rows, QStringLiteral("FATFISREFNO")); }
    std::unique_ptr<DemoPair> m_db;
};

void TestInvoiceSearch::init()
{
    // Each test function gets its own pair, so invoices added by one test never show up in the
    // next.
    m_db = std::make_unique<DemoPair>();
    m_db->inOneTransaction([this] {
        m_db->addEtaInvoice(1, QDate(2026, 3, 5), QStringLiteral("120.01"), QStringLiteral("İSTANBUL GIDA"));
        m_db->addEtaInvoice(2, QDate(2026, 3, 1), QStringLiteral("120.02"), QStringLiteral("O'NEIL LTD"));
        m_db->addEtaInvoice(3, QDate(2026, 3, 1), QStringLiteral("120.01"), QStringLiteral("İSTANBUL GIDA"));
        m_db->addEtaInvoice(4, QDate(2026, 2, 1), QStringLiteral("320.01"), QStringLiteral("ANKARA YAPI"));
    });
}

void TestInvoiceSearch::cleanup()
{
    m_db.reset();
}

void TestInvoiceSearch::firstOpeningListsTheNewest()
{
    m_db->inOneTransaction([this] {
        for (int refNo = 5; refNo <= 104; ++refNo)
            m_db->addEtaInvoice(refNo, QDate(2026, 1, 1), QStringLiteral("600"), QStringLiteral("TOPLU"));
    });
    // With invoices 1 to 104 stored, the first opening keeps the 100 highest reference numbers,
    // highest first. Invoices 1 to 4 are left out even though their dates are later.
    const db::RowSet rows = InvoiceSearch(m_db->eta()).reopen();
    QCOMPARE(rows.rowCount(), 100);
    QCOMPARE(rows.row(0).integer(QStringLiteral("FATFISREFNO")), 104);
    QCOMPARE(rows.row(99).integer(QStringLiteral("FATFISREFNO")), 5);
}

void TestInvoiceSearch::search_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("combinator");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("refNos");
    // Code 120.01 matches invoices 1 and 3, and "istanbul" matches İSTANBUL GIDA on both. Invoice
    // 3 (1 March) comes before invoice 1 (5 March).
    QTest::newRow("Ve: both match, by date then reference") << "120.01"
                                                            << "Ve"
                                                            << "istanbul" << QStringList{"3", "1"};
    QTest::newRow("Ve: one fails") << "320"
                                   << "Ve"
                                   << "istanbul" << QStringList{};
    QTest::newRow("Veya: either matches") << "320"
                                          << "Veya"
                                          << "o'ne" << QStringList{"4", "2"};
    // The order is date, then reference: 4 (1 Feb), then 2 and 3 (both 1 Mar), then 1 (5 Mar).
    QTest::newRow("Ve with both empty lists everything") << ""
                                                         << "Ve"
                                                         << "" << QStringList{"4", "2", "3", "1"};
    QTest::newRow("Veya: an empty title box searches by the code alone") << "320"
                                                                         << "Veya"
                                                                         << "" << QStringList{"4"};
    QTest::newRow("Veya: an empty code box searches by the title alone") << ""
                                                                         << "Veya"
                                                                         << "o'ne" << QStringList{"2"};
    // "120.0_" matches 120.01 and 120.02 but not 320.01, so only invoice 4 is missing.
    QTest::newRow("_ keeps its meaning") << "120.0_"
                                         << "Ve"
                                         << "" << QStringList{"2", "3", "1"};
}

void TestInvoiceSearch::search()
{
    QFETCH(QString, code);
    QFETCH(QString, combinator);
    QFETCH(QString, title);
    QFETCH(QStringList, refNos);
    InvoiceSearch search(m_db->eta());
    QCOMPARE(this->refNos(search.search(code, browse::sql::combinatorFromText(combinator), title)), refNos);
}

void TestInvoiceSearch::reopeningRepeatsTheLastSearch()
{
    InvoiceSearch search(m_db->eta());
    QCOMPARE(refNos(search.search(QString(), Combinator::And, QStringLiteral("ankara"))), QStringList{"4"});
    // Re-read from the database, not repeated from memory.
    m_db->addEtaInvoice(9, QDate(2026, 1, 1), QStringLiteral("320.02"), QStringLiteral("ANKARA DEMİR"));
    // Invoice 9 (1 Jan) also matches "ankara" and sorts before invoice 4 (1 Feb), which shows that
    // the saved criteria are run again.
    QCOMPARE(refNos(search.reopen()), (QStringList{"9", "4"}));
}

void TestInvoiceSearch::linesOfOneInvoice()
{
    // Invoice 1 gets two line rows, invoice 3 gets one and invoice 2 gets none, giving the counts
    // checked below.
    for (int refNo : {1, 1, 3})
        m_db->exec(QStringLiteral("INSERT INTO FATHAR (FATHARREFNO) VALUES (:r)"), {{"r", refNo}});
    const InvoiceSearch search(m_db->eta());
    QCOMPARE(search.lines(1).rowCount(), 2);
    QCOMPARE(search.lines(3).rowCount(), 1);
    QVERIFY(search.lines(2).isEmpty());
}

QTEST_GUILESS_MAIN(TestInvoiceSearch)
#include "tst_invoicesearch.moc"
