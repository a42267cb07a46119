/*
 * Tests the parts of the widget kit that decide values and widths. It checks arithmetic on the
 * calculator line under a Turkish locale, lookups and case-blind filtering in LookupList, and
 * ColumnFitter's sharing of room, both as a plain function and on a shown DataGrid. It also checks
 * GridHeader's cut captions and the column setup that DataGrid and EditGrid have in common. The
 * tests on shown grids wait with QTRY_ macros until the fitted widths appear. listModel builds the
 * three-column model that two of them share.
 */
#include "widgets/CalcEdit.h"
#include "widgets/ColumnFitter.h"
#include "widgets/DataGrid.h"
#include "widgets/EditGrid.h"
#include "widgets/EditableRowsModel.h"
#include "widgets/GridHeader.h"
#include "widgets/LookupList.h"
#include "widgets/RowSetModel.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

// The parts of the grids that decide values and widths: the calculator line, the lookup list, the
// column widths, the captions of columns too narrow for them, and what the reading and the editing
// grid share.
class TestGridPieces : public QObject
{
    Q_OBJECT

private slots:
    void calculatorLine_data();
    void calculatorLine();
    void lookupFindsAndNarrows();
    void columnWidths_data();
    void columnWidths();
    void fittedColumnsStayReadable();
    void valuesWidenTheirColumnUnlessTheOperatorNarrowedIt();
    void cutCaptionsEndInEllipsis();
    void readingAndEditingGridsShowColumnsAlike();

private:
    static widgets::RowSetModel* listModel(QObject* parent);
};

void TestGridPieces::calculatorLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // Parses only because the locale passed below is Turkish, where the comma is the decimal
    // separator.
    QTest::newRow("Turkish decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("decimal point") << "2.5" << true << 2.5;
    // Multiplication binds first: 1 + (2*3) = 7, not 9.
    QTest::newRow("multiplication first") << "1+2*3" << true << 7.0;
    QTest::newRow("division and minus") << "10/4-1" << true << 1.5;
    // The pad signs × and ÷ stand for * and /: 6 × 2 ÷ 4 = 3.
    QTest::newRow("pad signs") << "6×2÷4" << true << 3.0;
    QTest::newRow("leading minus") << "-3+1" << true << -2.0;
    QTest::newRow("spaces") << " 12 * 2 " << true << 24.0;
    // Division by zero yields no value rather than infinity.
    QTest::newRow("division by zero") << "1/0" << false << 0.0;
    QTest::newRow("dangling operator") << "3*" << false << 0.0;
    QTest::newRow("two operators") << "3*/2" << false << 0.0;
    QTest::newRow("letters") << "3a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestGridPieces::calculatorLine()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // A point is still read as a decimal mark under this locale, as the "decimal point" row shows.
    const std::optional<double> result = widgets::evaluateArithmetic(text, QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

void TestGridPieces::lookupFindsAndNarrows()
{
    const db::RowSet rows(
        {{QStringLiteral("CODE"), db::ColumnKind::Text}, {QStringLiteral("NAME"), db::ColumnKind::Text}},
        {{QStringLiteral("A1"), QStringLiteral("IŞIK ŞALTER")},
         {QStringLiteral("B2"), QStringLiteral("İĞNE")},
         {QStringLiteral("A1"), QStringLiteral("İKİNCİ A1")},
         {QStringLiteral("C3"), QStringLiteral("kablo")}});
    const widgets::LookupList list(rows, QStringLiteral("CODE"), {QStringLiteral("NAME"), QStringLiteral("CODE")});
    // find gives the first row with the code, 0 rather than 2, and -1 when none has it.
    QCOMPARE(list.find(QStringLiteral("A1")), 0);
    QCOMPARE(list.find(QStringLiteral("Z9")), -1);
    QCOMPARE(list.displayText(QStringLiteral("B2")), QStringLiteral("İĞNE"));
    // An unknown code is shown as the code itself.
    QCOMPARE(list.displayText(QStringLiteral("Z9")), QStringLiteral("Z9"));
    // Dotted and dotless i, upper and lower case, alike; the code column counts too.
    QCOMPARE(list.matching(QStringLiteral("ışık")), QList<int>{0});
    QCOMPARE(list.matching(QStringLiteral("iğne")), QList<int>{1});
    QCOMPARE(list.matching(QStringLiteral("KABLO")), QList<int>{3});
    // Both A1 rows match, and row 2's name also contains "A1".
    QCOMPARE(list.matching(QStringLiteral("a1")), (QList<int>{0, 2}));
    // An empty filter keeps all four rows.
    QCOMPARE(list.matching(QString()).size(), 4);
}

void TestGridPieces::columnWidths_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<int>>("least");
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<int>>("widths");
    // The weights sum to 400 against 800 of room, so each doubles: 200, 400, 0, 200; the
    // zero-weight column keeps 0.
    QTest::newRow("room for all, hidden left alone")
        << QList<int>{100, 200, 0, 100} << QList<int>{50, 50, 0, 50} << 800 << QList<int>{200, 400, 0, 200};
    // By weight 1:3 the 200 would give 50 and 150; 50 is below the least of 90, so that column is
    // held at 90 and the other takes 200 − 90 = 110.
    QTest::newRow("one held at its least, the other takes the rest")
        << QList<int>{100, 300} << QList<int>{90, 100} << 200 << QList<int>{90, 110};
    // Weights 1:1:4 of 300 give 50, 50, 200; the first is held at 80, leaving 220 to share 1:4 as
    // 44 and 176; 44 is below 90, so it is held too and the last takes 130.
    QTest::newRow("held one after another")
        << QList<int>{100, 100, 400} << QList<int>{80, 90, 10} << 300 << QList<int>{80, 90, 130};
    // The leasts add to 340, more than the 200 of room, so each column gets its least and the grid
    // is wider than the room.
    QTest::newRow("too narrow for all: each at its least, the grid scrolls")
        << QList<int>{100, 300} << QList<int>{90, 250} << 200 << QList<int>{90, 250};
    // 100 / 3 leaves 33 for each of the first two, and the last takes 100 − 66 = 34.
    QTest::newRow("rounding goes to the last column")
        << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << 100 << QList<int>{33, 33, 34};
}

void TestGridPieces::columnWidths()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, least);
    QFETCH(int, room);
    QFETCH(QList<int>, widths);
    QCOMPARE(widgets::ColumnFitter::widths(weights, least, room), widths);
}

// KOD is described at 95 and UNVAN at 240, while EKACIKLAMAALANI has no caption; the tests expect
// its header to show the column name instead.
widgets::RowSetModel* TestGridPieces::listModel(QObject* parent)
{
    auto* model = new widgets::RowSetModel({{QStringLiteral("KOD"), QStringLiteral("Kod"), 95},
                                            {QStringLiteral("UNVAN"), QStringLiteral("Ünvan"), 240},
                                            {QStringLiteral("EKACIKLAMAALANI"), {}}},
                                           parent);
    model->setRowSet(db::RowSet(
        {{QStringLiteral("KOD"), db::ColumnKind::Text},
         {QStringLiteral("UNVAN"), db::ColumnKind::Text},
         {QStringLiteral("EKACIKLAMAALANI"), db::ColumnKind::Text}},
        {{QStringLiteral("120 01 0001"), QStringLiteral("YILDIRIM BİLİŞİM SAN. VE TİC. A.Ş."), QStringLiteral("x")}}));
    return model;
}

// Wide enough, the columns fill the grid; too narrow, each keeps what its caption and values need
// (up to its described width) and the grid scrolls sideways.
void TestGridPieces::fittedColumnsStayReadable()
{
    widgets::DataGrid grid;
    grid.setRowSetModel(listModel(&grid));
    // Owned by the grid through its parent, so no pointer is kept; it is deleted with the grid.
    new widgets::ColumnFitter(&grid);
    grid.resize(1000, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // At 1000 pixels the three widths add exactly to the viewport, leaving nothing to scroll.
    QTRY_COMPARE(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width());
    QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);

    // At 250 pixels the columns need more than the room, so they keep their widths and the scroll
    // bar takes the rest.
    grid.resize(250, 200);
    const QFontMetrics metrics(grid.font());
    QTRY_VERIFY(grid.horizontalScrollBar()->maximum() > 0);
    QVERIFY(grid.columnWidth(0) >= metrics.horizontalAdvance(QStringLiteral("120 01 0001")));
    // UNVAN needs only the lesser of its described 240 and the first words of the title, though
    // the full title is longer.
    QVERIFY(grid.columnWidth(1) >= qMin(240, metrics.horizontalAdvance(QStringLiteral("YILDIRIM BİLİŞİM SAN."))));
    // With no caption, the column is held at least as wide as its name, which the header shows
    // instead.
    QVERIFY(grid.columnWidth(2) >= metrics.horizontalAdvance(QStringLiteral("EKACIKLAMAALANI")));
}

// A value wider than its column's described width widens the column, even where the grid then
// scrolls; a width the operator left in an earlier run stays as it is.
void TestGridPieces::valuesWidenTheirColumnUnlessTheOperatorNarrowedIt()
{
    const QString code = QStringLiteral("120 01 0001 0002");
    widgets::DataGrid grid;
    // KOD is described at only 40 pixels, well short of the 16-character code it will show.
    grid.setRowSetModel(new widgets::RowSetModel(
        {{QStringLiteral("KOD"), QStringLiteral("Kod"), 40}, {QStringLiteral("UNVAN"), QStringLiteral("Ünvan"), 240}},
        &grid));
    auto* fitter = new widgets::ColumnFitter(&grid);
    grid.rowSetModel()->setRowSet(
        db::RowSet({{QStringLiteral("KOD"), db::ColumnKind::Text}, {QStringLiteral("UNVAN"), db::ColumnKind::Text}},
                   {{code, QStringLiteral("YILDIRIM BİLİŞİM SAN. VE TİC. A.Ş.")}}));
    grid.resize(200, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int needed = QFontMetrics(grid.font()).horizontalAdvance(code);
    // The message shows the width reached when the wait ends, for a failing run.
    QTRY_VERIFY2(grid.columnWidth(0) >= needed, qPrintable(QString::number(grid.columnWidth(0))));
    QVERIFY(grid.horizontalScrollBar()->maximum() > 0);

    // Narrows the column the way an operator would; adoptShownWidths then takes the shown widths
    // as kept, so the later resize must leave column 0 at 40 and not widen it back for the code.
    grid.setColumnWidth(0, 40);
    fitter->adoptShownWidths();
    grid.resize(190, 200);
    QTRY_COMPARE(grid.columnWidth(0), 40);
}

void TestGridPieces::cutCaptionsEndInEllipsis()
{
    widgets::DataGrid grid;
    grid.setRowSetModel(listModel(&grid));
    auto* header = qobject_cast<widgets::GridHeader*>(grid.horizontalHeader());
    QVERIFY(header);
    // At 400 pixels the whole name fits; at 70 it has to be cut.
    grid.setColumnWidth(2, 400);
    QCOMPARE(header->shownText(2), QStringLiteral("EKACIKLAMAALANI"));
    grid.setColumnWidth(2, 70);
    const QString cut = header->shownText(2);
    // A cut caption ends in U+2026 and keeps at least one character before it, and that start is a
    // prefix of the full name.
    QVERIFY2(cut.endsWith(QChar(0x2026)) && cut.size() > 1, qPrintable(cut));
    QVERIFY(QStringLiteral("EKACIKLAMAALANI").startsWith(cut.chopped(1)));
}

// The same declared columns read the same in both grids: described widths, hidden columns left
// out of view and out of a copy, captions cut with "…", a header menu, and the empty grid's text.
void TestGridPieces::readingAndEditingGridsShowColumnsAlike()
{
    // GIZLI is declared with -1 and false, and the test expects it hidden in both grids.
    const QList<widgets::GridColumn> columns{{QStringLiteral("KOD"), QStringLiteral("Kod"), 95},
                                             {QStringLiteral("GIZLI"), QStringLiteral("Gizli"), -1, false},
                                             {QStringLiteral("UNVAN"), QStringLiteral("Ünvan"), 240}};
    const db::RowSet rows({{QStringLiteral("KOD"), db::ColumnKind::Text},
                           {QStringLiteral("GIZLI"), db::ColumnKind::Text},
                           {QStringLiteral("UNVAN"), db::ColumnKind::Text}},
                          {{QStringLiteral("120 01"), QStringLiteral("x"), QStringLiteral("YILDIRIM A.Ş.")}});
    widgets::DataGrid reading;
    auto* readModel = new widgets::RowSetModel(columns, &reading);
    reading.setRowSetModel(readModel);
    widgets::EditGrid editing;
    auto* editModel = new widgets::EditableRowsModel(columns, QStringLiteral("KOD"), &editing);
    editing.setEditableModel(editModel);

    // columnOf matches "unvan" regardless of case and counts the hidden column, so UNVAN is at 2
    // in both models.
    QCOMPARE(readModel->columnOf(QStringLiteral("unvan")), 2);
    QCOMPARE(editModel->columnOf(QStringLiteral("unvan")), 2);
    // Both grids go through QTableView so one set of checks covers them; the class name in each
    // message tells which one failed.
    for (QTableView* grid : {static_cast<QTableView*>(&reading), static_cast<QTableView*>(&editing)}) {
        const QString name = QString::fromLatin1(grid->metaObject()->className());
        QCOMPARE(grid->columnWidth(0), 95);
        QCOMPARE(grid->columnWidth(2), 240);
        QVERIFY2(grid->isColumnHidden(1) && !grid->isColumnHidden(0), qPrintable(name));
        QVERIFY2(qobject_cast<widgets::GridHeader*>(grid->horizontalHeader()), qPrintable(name));
        QCOMPARE(grid->horizontalHeader()->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    }
    // Compared while both grids are still empty.
    QCOMPARE(reading.emptyText(), editing.emptyText());

    editModel->setRows(rows);
    readModel->setRowSet(rows);
    for (QTableView* grid : {static_cast<QTableView*>(&reading), static_cast<QTableView*>(&editing)}) {
        // Cleared first so a text left from the other grid cannot pass.
        QApplication::clipboard()->clear();
        grid->selectAll();
        QTest::keySequence(grid, QKeySequence::Copy);
        // The copy is tab-separated and leaves out the hidden GIZLI: "120 01", a tab, then the
        // title.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("120 01\tYILDIRIM A.Ş."));
    }
}

// QTEST_MAIN rather than the guiless form, since these tests show widgets and use the clipboard.
QTEST_MAIN(TestGridPieces)
#include "tst_gridpieces.moc"
