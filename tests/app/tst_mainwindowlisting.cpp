/*
 * Drives the main window the way an operator would, by finding its child widgets and actions by
 * object name and then checking the invoice grid, the line grid, the log memo, the saved settings
 * file and the recorded message boxes. For every test, init builds a fresh DemoPair holding the
 * listing invoices and a MainWindowFixture over it, then stores the window in the file-level
 * pointer Menuler1. The static helpers child, list, numbers and invoiceGrid reach the window
 * through that pointer, so they work only between init and cleanup. Message boxes are headless, so
 * each test reads MessageBox::shown() instead of answering dialogs, and init clears that record
 * first.
 */
#include "app/SettingsFile.h"
#include "app/gui/MainWindow.h"
#include "report/TemplateFile.h"
#include "report/gui/ReportDesigner.h"
#include "source/SourceStatements.h"
#include "testsupport/DemoPair.h"
#include "testsupport/TestEngine.h"
#include "testsupport/WidgetLookup.h"
#include "testsupport/gui/MainWindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using testsupport::DemoPair;
using testsupport::whileShown;
using widgets::MessageBox;

namespace {

// The window under test, made anew for each test function.
app::gui::MainWindow* Menuler1 = nullptr;

} // namespace

// The listing, the lines and the marks driven through the main window, as the operator does.
class TestMainWindowListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingFillsGridsLogsAndSaves();
    void badCountChangesNothing();
    void failedInvoiceStatementEmptiesTheGrids();
    void linesFollowTheFocusedInvoice();
    void marksWriteAndShowTheFlag();
    void marksOnNoListingAndOnAnEmptyList();
    void sortedGridKeepsRowsAndCopiesCells();
    void fileOpenShowsTheChosenTemplateInTheDesigner();

private:
    // Looks a widget up by type and object name under Menuler1, so it must only be called while a
    // test has a window.
    template <typename T> static T* child(const QString& name) { return testsupport::child<T>(Menuler1, name); }
    // The defaults, series B and count 100, give the four demo invoices that several tests expect
    // in the grid.
    static void list(const QString& series = QStringLiteral("B"), const QString& count = QStringLiteral("100"));
    // Gives the FICHENO of each row in the model's own order, so sorting the grid does not change
    // what it returns.
    static QStringList numbers();
    static widgets::DataGrid* invoiceGrid() { return child<widgets::DataGrid>(QStringLiteral("cxGrid1DBTableView1")); }
    QString settingsPath() const { return m_main->settingsPath(); }
    // Gives the whole memo text; tests check how it ends, or compare all of it before and after an
    // action.
    QString logText() const { return child<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(); }

    // Owns the demo databases; m_main is built from *m_fixture and is reset before it in cleanup.
    std::unique_ptr<DemoPair> m_fixture;
    std::unique_ptr<testsupport::MainWindowFixture> m_main;
};

void TestMainWindowListing::initTestCase()
{
    // Done once for the whole test case, before any fixture opens a database.
    testsupport::selectEngineFromEnvironment();
    // With headless boxes a test reads MessageBox::shown() instead of having to answer a dialog.
    MessageBox::setHeadless(true);
}

void TestMainWindowListing::init()
{
    m_fixture = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
    m_main = std::make_unique<testsupport::MainWindowFixture>(*m_fixture);
    Menuler1 = m_main->window();
    // Sets series, accountant and month. listingFillsGridsLogsAndSaves types only the accountant
    // but expects month "03-MART" in the saved file, so the month saved there comes from this
    // call.
    Menuler1->setWorkingValues(QStringLiteral("B"), QStringLiteral("SMMM."), QStringLiteral("03-MART"));
    // Cleared so that each test counts only the boxes its own actions raise.
    MessageBox::clearShown();
}

void TestMainWindowListing::cleanup()
{
    // Cleared before m_main.reset() destroys the window, so the pointer is not left dangling into
    // the next test.
    Menuler1 = nullptr;
    m_main.reset();
    m_fixture.reset();
}

void TestMainWindowListing::list(const QString& series, const QString& count)
{
    // Edit1 takes the invoice count and Edit2 the series; RzToolButton3 then starts the listing
    // from those fields.
    child<QLineEdit>(QStringLiteral("Edit1"))->setText(count);
    child<QLineEdit>(QStringLiteral("Edit2"))->setText(series);
    child<QToolButton>(QStringLiteral("RzToolButton3"))->click();
}

QStringList TestMainWindowListing::numbers()
{
    // Reads the model's row set directly rather than the grid, so the order is the order of the
    // query.
    const db::RowSet& rows = Menuler1->invoiceModel()->rowSet();
    QStringList found;
    for (int i = 0; i < rows.rowCount(); ++i)
        found.append(rows.row(i).text(QStringLiteral("FICHENO")));
    return found;
}

void TestMainWindowListing::listingFillsGridsLogsAndSaves()
{
    child<QLineEdit>(QStringLiteral("Edit3"))->setText(QStringLiteral("SMMM. Gül Şahin"));
    // RzToolButton1 lists using the fields as they stand.
    whileShown(Menuler1, [] { child<QToolButton>(QStringLiteral("RzToolButton1"))->click(); });

    // Four rows with B0002 twice. The log's "4 ADET" counts rows, not distinct numbers.
    QCOMPARE(numbers(), (QStringList{"B0001", "B0002", "B0002", "B0003"}));
    QVERIFY(logText().endsWith(QStringLiteral("ETA SQL Stok Kartı Sorgulandı.\nStok Grubu Sorgulandı.\n"
                                              "VEGA Stok Kartı Sorgulandı. \n4 ADET Aktarılacak Fatura Bulundu.")));
    // "Bağlan" stays enabled: listing again is always possible.
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton1"))->isEnabled());
    // The transfer button RzToolButton2 is enabled only when the listing has rows; compare the
    // empty list further down.
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton2"))->isEnabled());
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton3"))->isEnabled());
    // The first invoice is focused after a listing, and its two lines are loaded without any
    // click.
    QCOMPARE(Menuler1->currentInvoiceRow(), 0);
    QCOMPARE(Menuler1->lineModel()->rowCount(), 2); // the first invoice's lines
    // No busy cursor is left behind once the listing has finished.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(MessageBox::shown().isEmpty());

    // Read back through SettingsFile with the fixture's store, so the check goes through the same
    // parsing the program uses.
    const app::LoginSettings saved = app::SettingsFile(settingsPath(), m_main->store()).read();
    QCOMPARE(saved.series, QStringLiteral("B"));
    QCOMPARE(saved.accountant, QStringLiteral("SMMM. Gül Şahin"));
    // Comes from setWorkingValues in init, not from anything this test typed.
    QCOMPARE(saved.month, QStringLiteral("03-MART"));

    // "Transfer:" lists the transferred ones instead, replacing the list, with the lines of its first.
    child<QCheckBox>(QStringLiteral("cxCheckBox1"))->setChecked(true);
    whileShown(Menuler1, [] { child<QToolButton>(QStringLiteral("RzToolButton1"))->click(); });
    // B0005 is the only transferred invoice, and it has no lines, so the line grid ends up empty.
    QCOMPARE(numbers(), QStringList{"B0005"});
    QCOMPARE(Menuler1->lineModel()->rowCount(), 0);

    // A list without invoices has nothing to transfer or preview.
    child<QCheckBox>(QStringLiteral("cxCheckBox1"))->setChecked(false);
    // Series Z has no invoices in the demo data.
    whileShown(Menuler1, [] { list(QStringLiteral("Z")); });
    QCOMPARE(numbers(), QStringList());
    QVERIFY(!child<QToolButton>(QStringLiteral("RzToolButton2"))->isEnabled());
    QVERIFY(!child<QToolButton>(QStringLiteral("BtnOnizle"))->isEnabled());
    // Listing stays possible even after an empty result.
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton1"))->isEnabled());
}

void TestMainWindowListing::badCountChangesNothing()
{
    // Captured so the test can show that the refused count adds nothing to the log.
    const QString logBefore = logText();
    // A count that is not a whole number is refused before anything is listed.
    whileShown(Menuler1, [] { list(QStringLiteral("B"), QStringLiteral("1;DROP")); });

    // Exactly one critical box is raised, and its text starts with the invalid-count message.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Critical);
    QVERIFY2(MessageBox::shown().at(0).text.startsWith(QStringLiteral("Fatura sayısı geçersiz")),
             qPrintable(MessageBox::shown().at(0).text));
    QCOMPARE(logText(), logBefore);
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton1"))->isEnabled());
    QVERIFY(!child<QToolButton>(QStringLiteral("RzToolButton2"))->isEnabled());
    // Nothing is listed and no settings file is created, so a refused count also saves nothing.
    QVERIFY(!Menuler1->isListed());
    QVERIFY(!QFile::exists(settingsPath()));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestMainWindowListing::failedInvoiceStatementEmptiesTheGrids()
{
    // A successful listing first, so that the settings file exists and the grids hold four rows.
    whileShown(Menuler1, [] { list(); });
    QCOMPARE(Menuler1->invoiceModel()->rowCount(), 4);
    // The file's bytes after the successful listing, to compare after the failing one.
    const QByteArray savedBefore = [this] {
        QFile file(settingsPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    // Without the invoice table: the mapping lists load, the invoice statement fails.
    DemoPair::exec(m_fixture->vega(),
                   QStringLiteral("DROP TABLE ") + source::sql::vegaPeriodTable(DemoPair::prefixes().firm,
                                                                                DemoPair::prefixes().period,
                                                                                QStringLiteral("TBLSATFATBASLIK")));
    // Series A is listed after the invoice table has been dropped, so the invoice statement fails
    // after the mapping lists have loaded.
    whileShown(Menuler1, [] { list(QStringLiteral("A")); });

    // The failure is reported in one box.
    QCOMPARE(MessageBox::shown().size(), 1);
    // Both grids are emptied rather than left holding the earlier B rows.
    QCOMPARE(Menuler1->invoiceModel()->rowCount(), 0);
    QCOMPARE(Menuler1->lineModel()->rowCount(), 0);
    QVERIFY(!Menuler1->isListed());
    // The log ends at the VEGA stock card line, trailing space included; the "Bulundu" count line
    // is never added.
    QVERIFY(logText().endsWith(QStringLiteral("VEGA Stok Kartı Sorgulandı. ")));
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton1"))->isEnabled());
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are unchanged, so a failed listing does not save series A.
    QCOMPARE(file.readAll(), savedBefore);
}

void TestMainWindowListing::linesFollowTheFocusedInvoice()
{
    // No listing yet: no list is shown, so the loader does nothing.
    whileShown(Menuler1, [] { Menuler1->loadLines(1); });
    // Without a listing, loadLines(1) loads nothing.
    QCOMPARE(Menuler1->lineModel()->rowCount(), 0);

    // Values are gathered inside the lambda and compared afterwards, because a QCOMPARE inside a
    // lambda would only return from the lambda.
    QList<int> lineCounts;
    whileShown(Menuler1, [&lineCounts] {
        list();
        widgets::DataGrid* grid = invoiceGrid();
        grid->setFocus();
        // Down moves the focus from row 0 to row 1, which is B0002 with one line.
        QTest::keyClick(grid, Qt::Key_Down); // B0002: one line
        lineCounts.append(Menuler1->lineModel()->rowCount());
        // Column 2 holds FICHENO; the copied row in sortedGridKeepsRowsAndCopiesCells has B0003 in
        // its third field.
        const QModelIndex fourth = grid->model()->index(3, 2); // B0003: no lines
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fourth).center());
        lineCounts.append(Menuler1->lineModel()->rowCount());
        // The line model keeps its 31 columns even when it has no rows.
        lineCounts.append(Menuler1->lineModel()->columnCount());
        // A right-click works on the row under the pointer: it is focused and its lines shown
        // before the menu opens (B0001: two lines).
        const QPoint first = grid->visualRect(grid->model()->index(0, 2)).center();
        // Sent with sendEvent, which is synchronous, so the focus and the lines are already
        // updated when the next line reads them.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, first, grid->viewport()->mapToGlobal(first));
        QApplication::sendEvent(grid->viewport(), &rightClick);
        lineCounts.append(Menuler1->currentInvoiceRow());
        lineCounts.append(Menuler1->lineModel()->rowCount());
        auto* menu = Menuler1->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        lineCounts.append(menu->isVisible());
        // Closed here so the popup does not stay open once the lambda ends.
        menu->close();
    });
    // In order: B0002's one line, B0003's zero lines, 31 columns, row 0 focused by the
    // right-click, B0001's two lines, and the menu visible as 1.
    QCOMPARE(lineCounts, (QList<int>{1, 0, 31, 0, 2, 1}));
}

void TestMainWindowListing::marksWriteAndShowTheFlag()
{
    QList<int> shown;
    whileShown(Menuler1, [&shown, this] {
        list();
        // Selects model row 3, B0003, whose database key is 3, whatever order the grid shows.
        invoiceGrid()->setCurrentSourceRow(3); // B0003, key 3
        child<QAction>(QStringLiteral("TransferYapld1"))->trigger();
        // The model row and the database row are both read, to show that the mark changes both.
        shown.append(Menuler1->invoiceModel()->rowSet().row(3).integer(QStringLiteral("SENDCNT")));
        shown.append(m_fixture->sendCount(3));
        // The second action sets the count back to 0 in both places.
        child<QAction>(QStringLiteral("TransferYaplamd1"))->trigger();
        shown.append(Menuler1->invoiceModel()->rowSet().row(3).integer(QStringLiteral("SENDCNT")));
        shown.append(m_fixture->sendCount(3));
    });
    QCOMPARE(shown, (QList<int>{1, 1, 0, 0}));
    // Marks touch only the focused invoice; key 1 stays at 0.
    QCOMPARE(m_fixture->sendCount(1), 0);
    // Marks update the row in place; the list is not fetched again.
    QCOMPARE(Menuler1->invoiceModel()->rowCount(), 4); // not listed again
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestMainWindowListing::marksOnNoListingAndOnAnEmptyList()
{
    // Marking before any listing gives one box whose text asks the operator to list first.
    whileShown(Menuler1, [] { child<QAction>(QStringLiteral("TransferYapld1"))->trigger(); });
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().at(0).text.contains(QStringLiteral("listeleyin")));

    MessageBox::clearShown();
    whileShown(Menuler1, [] {
        // On an empty list the mark finds no row and does nothing, without raising a box.
        list(QStringLiteral("Z"));
        child<QAction>(QStringLiteral("TransferYapld1"))->trigger();
    });
    QVERIFY(MessageBox::shown().isEmpty());
    // None of the four demo invoices was marked.
    for (int key = 1; key <= 4; ++key)
        QCOMPARE(m_fixture->sendCount(key), 0);
}

void TestMainWindowListing::sortedGridKeepsRowsAndCopiesCells()
{
    QString copied;
    int focused = -1;
    int focusedUnsorted = -1;
    whileShown(Menuler1, [&] {
        list();
        widgets::DataGrid* grid = invoiceGrid();
        // The column is found by name, so the sort does not depend on where FICHENO sits.
        const int number = Menuler1->invoiceModel()->columnOf(QStringLiteral("FICHENO"));
        // In descending order B0003 comes first in the view.
        grid->sortByColumn(number, Qt::DescendingOrder);
        grid->selectRow(0);
        // Gives the model row, 3, and not the view row, 0.
        focused = Menuler1->currentInvoiceRow();
        grid->setFocus();
        // Ctrl+C copies the selected row as tab-separated cell text.
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // Drops the sort, so view row 0 is model row 0 again.
        grid->showModelOrder();
        grid->selectRow(0);
        focusedUnsorted = Menuler1->currentInvoiceRow();
    });
    QCOMPARE(focused, 3); // B0003 sorts first, and is the model's fourth row
    QCOMPARE(focusedUnsorted, 0);
    // Built with the default locale, so the expected date and amounts follow the same formatting
    // as the grid on any machine.
    const QLocale locale;
    // Twelve cells. The five empty strings are cells without a value, and the last three are
    // amounts formatted as currency.
    const QString expected = QStringList{QStringLiteral("3"),
                                         QStringLiteral("8"),
                                         QStringLiteral("B0003"),
                                         locale.toString(QDate(2026, 3, 14), QLocale::ShortFormat),
                                         {},
                                         {},
                                         {},
                                         {},
                                         {},
                                         locale.toCurrencyString(18.25),
                                         locale.toCurrencyString(118.5),
                                         locale.toCurrencyString(100.25)}
                                 .join(QLatin1Char('\t'));
    QCOMPARE(copied, expected);
}

void TestMainWindowListing::fileOpenShowsTheChosenTemplateInTheDesigner()
{
    // The template is kept in the fixture's folder, so it goes away with the fixture.
    const QString path = QDir(m_main->folder()).filePath(QStringLiteral("Deneme.frf"));
    // A fresh invoice template is saved there for the open action to load.
    report::TemplateFile::save(report::gui::ReportDesigner::newInvoiceTemplate(), path);
    // The next file prompt answers with this path.
    MessageBox::setNextFileName(path);
    child<QAction>(QStringLiteral("DosyaA1"))->trigger();
    // Exactly one entry is recorded; on failure the second entry's text is printed, since that is
    // the unexpected one.
    QVERIFY2(MessageBox::shown().size() == 1, qPrintable(MessageBox::shown().value(1).text));
    // The designer is looked up as a child of the window.
    auto* designer = Menuler1->findChild<report::gui::ReportDesigner*>();
    QVERIFY(designer);
    QVERIFY(designer->isVisible());
    QCOMPARE(designer->filePath(), path);
    designer->close();
    // Deleted here instead of being left for the window's teardown.
    delete designer;
}

QTEST_MAIN(TestMainWindowListing)
#include "tst_mainwindowlisting.moc"
