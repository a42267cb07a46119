/*
 * Tests SelectionMarks::set, which writes a send-count mark for one row of an invoice listing.
 * init builds a new DemoPair for each test and cleanup drops it, because marks change stored data.
 * Helpers list the B-series March invoices that are either not yet or already transferred, collect
 * their FICHENO values, and read the stored send count of keys 1 to 11. Each test can then compare
 * the whole stored state before and after a mark. The cases cover moving an invoice between the
 * two lists, a repeated unmark, empty and null listings, and an invoice deleted after it was
 * listed.
 */
#include "db/SqlError.h"
#include "source/InvoiceListing.h"
#include "source/SelectionMarks.h"
#include "testsupport/DemoPair.h"
#include "testsupport/TestEngine.h"

#include <QTest>

#include <memory>

using source::SelectionMarks;
using testsupport::DemoPair;

class TestSelectionMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksMoveInvoicesBetweenLists();
    void unmarkingAnUnmarkedInvoiceWritesZero();
    void emptyListWritesNothing();
    void noListingIsAnError();
    void vanishedInvoiceIsAnError();

private:
    // transferred selects sendCount 1 or 0 in the filter, giving the already-transferred or the
    // open March B-series listing.
    db::RowSet list(bool transferred);
    QStringList numbers(bool transferred);
    // Passes the listing pointer and row index straight to set and returns its result.
    bool mark(const db::RowSet* rows, int row, qint32 value);
    // Every invoice's ENTEGRE, in key order.
    QList<int> stored();

    std::unique_ptr<DemoPair> m_fixture;
};

void TestSelectionMarks::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
}

void TestSelectionMarks::init()
{
    // Each test gets its own copy of the databases, so marks written in one test never reach
    // another.
    m_fixture = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
}

void TestSelectionMarks::cleanup()
{
    m_fixture.reset();
}

db::RowSet TestSelectionMarks::list(bool transferred)
{
    source::ListingFilter filter;
    filter.count = 100;
    filter.seriesPattern = QStringLiteral("B%");
    filter.month = 3;
    filter.sendCount = transferred ? 1 : 0;
    return source::InvoiceListing::invoices(m_fixture->vega(), filter, DemoPair::prefixes());
}

QStringList TestSelectionMarks::numbers(bool transferred)
{
    const db::RowSet rows = list(transferred);
    QStringList found;
    for (int i = 0; i < rows.rowCount(); ++i)
        found.append(rows.row(i).text(QStringLiteral("FICHENO")));
    return found;
}

bool TestSelectionMarks::mark(const db::RowSet* rows, int row, qint32 value)
{
    return SelectionMarks(m_fixture->vega()).set(rows, row, value, DemoPair::prefixes());
}

QList<int> TestSelectionMarks::stored()
{
    QList<int> values;
    // Position i holds key i+1, so expected[0] is key 1 and expected[4] is key 5.
    for (int key = 1; key <= 11; ++key)
        values.append(m_fixture->sendCount(key));
    return values;
}

void TestSelectionMarks::marksMoveInvoicesBetweenLists()
{
    const QList<int> before = stored();
    const db::RowSet open = list(false);
    // Marking open row 0 changes only key 1; B0001 then leaves the open list and appears in the
    // transferred one, and B0002 stays listed twice.
    QVERIFY(mark(&open, 0, SelectionMarks::kMarked)); // B0001, key 1
    QList<int> expected = before;
    expected[0] = 1;
    QCOMPARE(stored(), expected);
    QCOMPARE(numbers(false), (QStringList{"B0002", "B0002", "B0003"}));
    QCOMPARE(numbers(true), (QStringList{"B0001", "B0005"}));

    const db::RowSet transferred = list(true);
    // Row 1 of the transferred list is B0005; unmarking writes 0, and it reappears in the open
    // list after B0003.
    QVERIFY(mark(&transferred, 1, SelectionMarks::kUnmarked)); // B0005, key 5
    expected[4] = 0;
    QCOMPARE(stored(), expected);
    QCOMPARE(numbers(false), (QStringList{"B0002", "B0002", "B0003", "B0005"}));
}

void TestSelectionMarks::unmarkingAnUnmarkedInvoiceWritesZero()
{
    const QList<int> before = stored();
    const db::RowSet open = list(false);
    // The row already holds 0, so set still reports success and every stored value is unchanged.
    QVERIFY(mark(&open, 1, SelectionMarks::kUnmarked));
    QCOMPARE(stored(), before);
}

void TestSelectionMarks::emptyListWritesNothing()
{
    const QList<int> before = stored();
    // The Z% pattern matches no invoice in the fixture, giving an empty listing.
    const db::RowSet empty =
        source::InvoiceListing::invoices(m_fixture->vega(), {100, QStringLiteral("Z%"), 3, 0}, DemoPair::prefixes());
    QVERIFY(empty.isEmpty());
    // On an empty listing, set returns false for any row index, -1 included, and throws nothing.
    QVERIFY(!mark(&empty, 0, SelectionMarks::kMarked));
    QVERIFY(!mark(&empty, -1, SelectionMarks::kUnmarked));
    QCOMPARE(stored(), before);
}

void TestSelectionMarks::noListingIsAnError()
{
    const QList<int> before = stored();
    try {
        // A null listing throws ValidationError with a message containing "listeleyin", and
        // nothing is written.
        mark(nullptr, 0, SelectionMarks::kMarked);
        QFAIL("no error");
    } catch (const db::ValidationError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("listeleyin")), qPrintable(error.message()));
    }
    QCOMPARE(stored(), before);
}

void TestSelectionMarks::vanishedInvoiceIsAnError()
{
    const db::RowSet open = list(false);
    // Key 1 is deleted after listing, so open row 0 refers to a vanished invoice; before is read
    // after the delete, so only the mark's own effect is compared.
    DemoPair::exec(m_fixture->vega(), QStringLiteral("DELETE FROM %1 WHERE IND=1").arg(DemoPair::headerTable()));
    const QList<int> before = stored();
    QVERIFY_THROWS_EXCEPTION(db::SqlError, mark(&open, 0, SelectionMarks::kMarked));
    QCOMPARE(stored(), before);
}

QTEST_GUILESS_MAIN(TestSelectionMarks)
#include "tst_selectionmarks.moc"
