/*
 * Data-driven checks of RunStart::of, which takes a listing of LOGICALREF/SENDCNT rows and the
 * focused row, and reports how many invoices above that row a run would leave out, whether to ask
 * first, the row the run starts at and the question's text. Each data row is turned into a RowSet
 * by listed() and all four results are compared. The question text is compared only when something
 * is left out.
 */
#include "transfer/RunStart.h"

#include "db/RowSet.h"

#include <QTest>

using namespace Qt::StringLiterals;
using transfer::RunStart;

using Rows = QList<std::pair<int, int>>;

namespace {

// One row per pair: LOGICALREF, SENDCNT.
db::RowSet listed(const Rows& rows)
{
    QList<QList<QVariant>> values;
    for (const auto& [key, sent] : rows)
        values.append({key, sent});
    return db::RowSet({{u"LOGICALREF"_s, db::ColumnKind::Integer}, {u"SENDCNT"_s, db::ColumnKind::Integer}}, values);
}

} // namespace

class TestRunStart : public QObject
{
    Q_OBJECT

private slots:
    void startRow_data();
    void startRow();
};

void TestRunStart::startRow_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("start");
    const Rows four{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    QTest::newRow("first row") << four << 0 << 0 << 0;
    QTest::newRow("no row focused") << four << -1 << 0 << 0;
    QTest::newRow("third row leaves two out") << four << 2 << 2 << 2;
    QTest::newRow("last row") << four << 3 << 3 << 3;
    QTest::newRow("flagged above leave nothing out") << Rows{{1, 1}, {2, 1}, {3, 0}} << 2 << 0 << 0;
    // Worked: the focus is row 4, with keys 1, 1, 2 and 3 above it. Key 3 is also the focused row,
    // so it is reached. Keys 1 and 2 are left out, so 2 are skipped.
    QTest::newRow("an invoice listed twice counts once") << Rows{{1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}} << 4 << 2 << 4;
    // Key 1 sits both above the focus and at it, so the run still reaches it and nothing counts as
    // skipped.
    QTest::newRow("listed again below is reached") << Rows{{1, 0}, {2, 0}, {1, 0}} << 1 << 0 << 0;
    QTest::newRow("empty list") << Rows{} << 0 << 0 << 0;
}

void TestRunStart::startRow()
{
    QFETCH(Rows, rows);
    QFETCH(int, focused);
    QFETCH(int, skipped);
    QFETCH(int, start);
    const RunStart runStart = RunStart::of(listed(rows), focused);
    QCOMPARE(runStart.skipped(), skipped);
    // The question is asked exactly when at least one invoice would be skipped.
    QCOMPARE(runStart.needsQuestion(), skipped > 0);
    QCOMPARE(runStart.focusedRow(), start);
    if (skipped > 0)
        QCOMPARE(runStart.question(),
                 u"Aktarım seçili satırdan başlayacak; üstteki %1 fatura aktarılmayacak."_s.arg(skipped));
}

QTEST_GUILESS_MAIN(TestRunStart)
#include "tst_runstart.moc"
