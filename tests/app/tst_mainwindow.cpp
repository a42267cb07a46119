/*
 * Checks the main window's widgets through their object names. The fixture builds a new window for
 * each test function and stores it in Menuler1, so the static helpers and capture-free lambdas can
 * reach it. Headless message boxes record each message instead of showing it, and init clears that
 * record so each test counts only its own messages. whileShown runs checks that need the window on
 * screen. The other checks work on the hidden window's widgets and models: layout at several
 * sizes, captions, locale formatting, menu letters, error reporting and exiting the event loop.
 */
#include "Version.h"
#include "app/gui/MainWindow.h"
#include "browse/gui/CustomerBrowser.h"
#include "browse/gui/CustomerMovementsWindow.h"
#include "browse/gui/InvoiceBrowser.h"
#include "browse/gui/StockBrowser.h"
#include "db/SqlError.h"
#include "mapping/gui/AccountingGroupDialog.h"
#include "mapping/gui/StockMappingDialog.h"
#include "testsupport/EventLoopWatchdog.h"
#include "testsupport/WidgetLookup.h"
#include "testsupport/gui/LayoutCheck.h"
#include "testsupport/gui/MainWindowFixture.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/EditableRowsModel.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"
#include "widgets/WindowFit.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using testsupport::whileShown;
using widgets::MessageBox;

namespace {

// The window under test, made anew for each test function.
app::gui::MainWindow* Menuler1 = nullptr;

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithListingEnabledAndEmptyGrids();
    void toolBarItemsInOrder();
    void everythingShowsWholeAtTheOpeningSize();
    void toolBarItemsStayReachable();
    void monthItemsShowTheirMarks();
    void gridColumnsShownAndCaptioned();
    void everyGridColumnOfEveryWindowHasATurkishCaption();
    void gridsFillTheWindowAndShowFiveLines();
    void gridShowsValuesInLocaleFormats();
    void columnChoiceSurvivesReload();
    void menusOpenTheirWindows_data();
    void menusOpenTheirWindows();
    void stockListOpensCentredOnTheMainWindow();
    void menusHaveDistinctAltLetters();
    void inertItemsDoNothing();
    void messagesOfTheMenus();
    void settingsMenuNeedsTheConnections();
    void errorEscapingCommandIsShownAndCursorRestored();
    void loginNoticesReachLogAndStatusBar();
    void closingKeepsTheLog();
    void exitEndsTheProgram();

private:
    // Finds the named descendant of the current Menuler1. It is static so lambdas without captures
    // can call it.
    template <typename T> static T* child(const QString& name) { return testsupport::child<T>(Menuler1, name); }
    static QStringList visibleHeaders(const QString& gridName);
    // The objects named in the toolbar, left to right.
    static QStringList toolBarItems();

    std::unique_ptr<testsupport::MainWindowFixture> m_fixture;
};

void TestMainWindow::initTestCase()
{
    // Switched on once for the whole run, before any window exists.
    MessageBox::setHeadless(true);
}

void TestMainWindow::init()
{
    m_fixture = std::make_unique<testsupport::MainWindowFixture>();
    Menuler1 = m_fixture->window();
    // Drops messages recorded by earlier tests, so counts such as shown().size() == 1 refer to
    // this test alone.
    MessageBox::clearShown();
}

void TestMainWindow::cleanup()
{
    // Cleared before the fixture that owns the window is destroyed, so the pointer never outlives
    // the window.
    Menuler1 = nullptr;
    m_fixture.reset();
}

QStringList TestMainWindow::visibleHeaders(const QString& gridName)
{
    auto* grid = child<widgets::DataGrid>(gridName);
    QStringList headers;
    // Walks the model's columns in order and keeps the captions of those the grid shows, so the
    // result matches what the operator sees from left to right.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            headers.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    return headers;
}

void TestMainWindow::startsWithListingEnabledAndEmptyGrids()
{
    // The title is checked while the window is shown.
    whileShown(Menuler1, [] { QCOMPARE(Menuler1->windowTitle(), QStringLiteral("Velkoran " VELKORAN_VERSION)); });
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton1"))->isEnabled());
    // At start only the second tool button is disabled, and the first and third are enabled.
    QVERIFY(!child<QToolButton>(QStringLiteral("RzToolButton2"))->isEnabled());
    QVERIFY(child<QToolButton>(QStringLiteral("RzToolButton3"))->isEnabled());
    QCOMPARE(child<QLineEdit>(QStringLiteral("Edit1"))->text(), QStringLiteral("100"));
    QVERIFY(!child<QCheckBox>(QStringLiteral("cxCheckBox1"))->isChecked());
    QCOMPARE(Menuler1->invoiceModel()->rowCount(), 0);
    QCOMPARE(Menuler1->lineModel()->rowCount(), 0);
    QCOMPARE(child<widgets::DataGrid>(QStringLiteral("cxGrid1DBTableView1"))->emptyText(),
             QStringLiteral("Velkoran Yazılım"));

    auto* memo = child<QPlainTextEdit>(QStringLiteral("Memo1"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("İşlem Logları"));
    QVERIFY(memo->isReadOnly());
    auto* pages = child<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->tabText(0), QStringLiteral("VEGA  FATURA"));
    QCOMPARE(pages->tabText(1), QStringLiteral("LOG"));
    QCOMPARE(pages->widget(1), memo);

    auto* progress = child<QProgressBar>(QStringLiteral("ProgressPane"));
    QCOMPARE(progress->value(), 0);
    QCOMPARE(progress->text(), QStringLiteral("0%"));
    const QString clock = child<QLabel>(QStringLiteral("ClockPane"))->text();
    // Only the start is compared: the clock text begins with today's date in the locale's long
    // format and may go on with more.
    QVERIFY2(clock.startsWith(QLocale().toString(QDate::currentDate(), QLocale::LongFormat)), qPrintable(clock));
}

QStringList TestMainWindow::toolBarItems()
{
    QStringList names;
    // A std::function lets the lambda call itself. Nested layouts are flattened depth first, and
    // spacers count as neither layout nor widget, so they add no name.
    const std::function<void(QLayout*)> collect = [&](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->layout())
                collect(item->layout());
            else if (item->widget())
                names.append(item->widget()->objectName());
        }
    };
    collect(child<QWidget>(QStringLiteral("ToolBar1"))->layout());
    return names;
}

void TestMainWindow::toolBarItemsInOrder()
{
    QCOMPARE(toolBarItems(),
             (QStringList{"RzToolButton1", "RzToolButton2", "BtnOnizle", "BtnDurdur", "RzToolButton3", "Edit1",
                          "RzToolButton4", "Edit2", "ComboBox1", "cxCheckBox1", "Edit3", "RzToolButton6"}));

    QCOMPARE(child<QToolButton>(QStringLiteral("RzToolButton2"))->text(), QStringLiteral("Aktarımı Başlat"));
    QCOMPARE(child<QToolButton>(QStringLiteral("RzToolButton6"))->text(), QStringLiteral("  Kapat  "));
    QCOMPARE(child<QCheckBox>(QStringLiteral("cxCheckBox1"))->text(), QStringLiteral("Transfer:"));

    auto* month = child<QComboBox>(QStringLiteral("ComboBox1"));
    // The month box accepts typed text as well as its twelve items.
    QVERIFY(month->isEditable());
    QStringList items;
    for (int i = 0; i < month->count(); ++i)
        items.append(month->itemText(i));
    QCOMPARE(items, (QStringList{"01-OCAK", "02-ŞUBAT", "03-MART", "04-NİSAN", "05-MAYIS", "06-HAZİRAN", "07-TEMMUZ",
                                 "08-AĞUSTOS", "09-EYLÜL", "10-EKİM", "11-KASIM", "12-ARALIK"}));
}

// The dots and marks of the month names' capitals ("09-EYLÜL", "04-NİSAN") are drawn inside their
// rows of the open month list, at the list's own font, not cut off at a row's edge.
void TestMainWindow::monthItemsShowTheirMarks()
{
    auto* month = child<QComboBox>(QStringLiteral("ComboBox1"));
    QAbstractItemView* list = month->view();
    // Gives the popup list a fixed size before its rows are measured.
    list->resize(200, 400);
    QCOMPARE(list->font(), month->font());
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < month->count(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        const int height = list->sizeHintForIndex(index).height();
        // The text's line is centred in its row; its ink must lie within the row.
        const int baseline = (height - metrics.height()) / 2 + metrics.ascent();
        const QRect ink = metrics.tightBoundingRect(month->itemText(i)).translated(0, baseline);
        QVERIFY2(ink.top() >= 0 && ink.bottom() < height, qPrintable(QStringLiteral("%1: ink %2..%3 in a row of %4")
                                                                         .arg(month->itemText(i))
                                                                         .arg(ink.top())
                                                                         .arg(ink.bottom())
                                                                         .arg(height)));
    }
}

// At the size it opens in, every command, input, menu title, page tab and status pane shows whole,
// inside the window and each text within its widget; the grids show every caption and the values
// of a listed invoice whole (a caption too long for its column ends in "…"). The same at twice the scale
// (test_main_window.scale2).
void TestMainWindow::everythingShowsWholeAtTheOpeningSize()
{
    using db::ColumnKind;
    // The program's own locale: its dates and amounts.
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    // The scope guard restores the previous default when the function returns, including the early
    // return of a failed check.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // One invoice row with long Turkish text, a date and a large amount, so the widest values are
    // laid out.
    Menuler1->invoiceModel()->setRowSet(
        db::RowSet({{QStringLiteral("LOGICALREF"), ColumnKind::Integer},
                    {QStringLiteral("FICHENO"), ColumnKind::Text},
                    {QStringLiteral("DATE_"), ColumnKind::DateTime},
                    {QStringLiteral("DEFINITION_"), ColumnKind::Text},
                    {QStringLiteral("TAXNR"), ColumnKind::Text},
                    {QStringLiteral("TAXOFFICE"), ColumnKind::Text},
                    {QStringLiteral("GROSSTOTAL"), ColumnKind::Float}},
                   {{12345, QStringLiteral("B000123"), QDateTime(QDate(2026, 3, 14), QTime(0, 0)),
                     QStringLiteral("ÖZGÜR TİCARET LTD. ŞTİ."), QStringLiteral("7558291234"),
                     QStringLiteral("KEÇİÖREN"), 118000.5}}));
    whileShown(Menuler1, [] {
        // An empty description means no part of the window was found cut off.
        QCOMPARE(testsupport::cutParts(Menuler1), QString());
        // A Turkish date ("14.03.2026") and a ten-digit tax number need more than the widths
        // described for "Tarih" and "Vergi No": the columns widen for them.
        for (const QString& name : {QStringLiteral("cxGrid1DBTableView1"), QStringLiteral("cxGrid2DBTableView1")}) {
            const auto* grid = child<widgets::DataGrid>(name);
            QCOMPARE(testsupport::cutColumns(grid), QString());
            // The columns still reach the grid's right edge.
            const QHeaderView* header = grid->horizontalHeader();
            // A header at least as long as the viewport leaves no empty strip at the right.
            QVERIFY2(header->length() >= grid->viewport()->width(), qPrintable(name));
        }
        // The toolbar on one row at that size: the grids keep the rest of the height.
        const QList<QToolButton*> buttons = child<QWidget>(QStringLiteral("ToolBar1"))->findChildren<QToolButton*>();
        // Every tool button at the first one's height means the toolbar fits on one row.
        for (const QToolButton* button : buttons)
            QCOMPARE(button->y(), buttons.first()->y());
    });
}

// However narrow the window is made, every toolbar item is inside the window, whole, apart from
// the others, and above the pages.
void TestMainWindow::toolBarItemsStayReachable()
{
    whileShown(Menuler1, [] {
        // The window cannot be made smaller than 560 × 400.
        QCOMPARE(Menuler1->minimumSize(), QSize(560, 400));
        auto* pages = child<QWidget>(QStringLiteral("PageControl1"));
        for (const int width : {560, 700, 900, 1077, 1400}) {
            // The layouts are activated directly so the geometry follows the resize without
            // running the event loop.
            Menuler1->resize(width, Menuler1->minimumHeight());
            Menuler1->layout()->activate();
            Menuler1->centralWidget()->layout()->activate();
            QList<QRect> taken;
            for (const QString& name : toolBarItems()) {
                auto* item = child<QWidget>(name);
                // The item's rectangle in the window's coordinates, comparable across items and
                // with the pages.
                const QRect at(item->mapTo(Menuler1, QPoint()), item->size());
                QVERIFY2(item->isVisible() && Menuler1->rect().contains(at),
                         qPrintable(QStringLiteral("%1 at width %2").arg(name).arg(width)));
                QVERIFY2(at.bottom() < pages->mapTo(Menuler1, QPoint()).y(), qPrintable(name));
                // Each item is compared with every item placed before it at this width.
                for (const QRect& other : taken)
                    QVERIFY2(!other.intersects(at), qPrintable(name));
                taken.append(at);
            }
            QVERIFY(pages->height() > 100);
        }
        // Taken at the last width, 1400, before the window shrinks to its minimum.
        const int rows = child<QWidget>(QStringLiteral("ToolBar1"))->height();
        Menuler1->resize(560, 400);
        Menuler1->layout()->activate();
        Menuler1->centralWidget()->layout()->activate();
        QVERIFY2(child<QWidget>(QStringLiteral("ToolBar1"))->height() > rows, "the toolbar takes a second row");
    });
}

void TestMainWindow::gridColumnsShownAndCaptioned()
{
    // The model has 23 columns but shows only 12. The lines model shows 12 of 31.
    QCOMPARE(Menuler1->invoiceModel()->columnCount(), 23);
    QCOMPARE(visibleHeaders(QStringLiteral("cxGrid1DBTableView1")),
             (QStringList{"No", "Fiş Türü", "Fatura No", "Tarih", "Cari Kod", "Cari Ünvan", "TC Kimlik No", "Vergi No",
                          "Vergi Dairesi", "KDV Toplamı", "Brüt Toplam", "Net Toplam"}));
    QCOMPARE(Menuler1->lineModel()->columnCount(), 31);
    QCOMPARE(visibleHeaders(QStringLiteral("cxGrid2DBTableView1")),
             (QStringList{"Stok Kodu", "Malın Cinsi", "Miktar", "Birim", "KDV %", "Birim Fiyat", "Tutar", "Depo",
                          "İndirim", "Gerçek Toplam", "İsk. 1 %", "Açıklama"}));

    auto* invoices = child<widgets::DataGrid>(QStringLiteral("cxGrid1DBTableView1"));
    auto* lines = child<widgets::DataGrid>(QStringLiteral("cxGrid2DBTableView1"));
    // Only the invoice grid draws grid lines, and it does not allow editing.
    QVERIFY(invoices->showGrid());
    QVERIFY(!lines->showGrid());
    QCOMPARE(invoices->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Hidden columns too: the operator can show them from the header menu.
void TestMainWindow::everyGridColumnOfEveryWindowHasATurkishCaption()
{
    const QList<QWidget*> windows{Menuler1,
                                  Menuler1->customerBrowser(),
                                  Menuler1->customerMovementsWindow(),
                                  Menuler1->stockBrowser(),
                                  Menuler1->invoiceBrowser(),
                                  Menuler1->stockMappingDialog(),
                                  Menuler1->accountingGroupDialog()};
    int checked = 0;
    for (QWidget* window : windows) {
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            const QAbstractItemModel* model = grid->model();
            // The column definitions live in the source model. Captions are read from the grid's
            // own model, as the operator sees them.
            while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
                model = proxy->sourceModel();
            QList<widgets::GridColumn> columns;
            // Grids over other model kinds leave the list empty and are not counted.
            if (const auto* rows = qobject_cast<const widgets::RowSetModel*>(model))
                columns = rows->columns();
            else if (const auto* editable = qobject_cast<const widgets::EditableRowsModel*>(model))
                columns = editable->columns();
            for (int column = 0; column < columns.size(); ++column) {
                const QString header = grid->model()->headerData(column, Qt::Horizontal).toString();
                const QString where =
                    window->objectName() + u'/' + grid->objectName() + u'/' + columns.at(column).field;
                // A raw name: a field name in capitals shown as it is (a statement's own Turkish alias,
                // "Fiyat No", is a caption already).
                const bool raw =
                    header.contains(u'_') || (header == columns.at(column).field && header == header.toUpper());
                QVERIFY2(!header.isEmpty() && !raw, qPrintable(where + QStringLiteral(": ") + header));
                ++checked;
            }
        }
    }
    // Keeps the test from passing with no columns checked at all, for example if no model were
    // recognised.
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
}

// A 1366 x 900 screen at twice the scale leaves a maximised window about 683 x 410 pixels of its
// own; the lines grid still shows five lines. At the full width of that screen, the columns fill both grids.
void TestMainWindow::gridsFillTheWindowAndShowFiveLines()
{
    auto* invoices = child<widgets::DataGrid>(QStringLiteral("cxGrid1DBTableView1"));
    auto* lines = child<widgets::DataGrid>(QStringLiteral("cxGrid2DBTableView1"));
    QList<int> shownLines;
    QList<int> gaps;
    whileShown(Menuler1, [&] {
        // Returned to normal state first, since a maximised window would not take the resize.
        Menuler1->showNormal();
        Menuler1->resize(683, 410);
        // Waits until the window system has applied the size.
        QTRY_COMPARE(Menuler1->size(), QSize(683, 410));
        // Whole lines only. For example, a viewport 130 high with rows 24 high gives 130 / 24 = 5.
        shownLines.append(lines->viewport()->height() / lines->verticalHeader()->defaultSectionSize());
        // Maximised on a 1366 x 900 screen at the normal scale.
        Menuler1->resize(1366, 840);
        QTRY_COMPARE(Menuler1->size(), QSize(1366, 840));
        for (widgets::DataGrid* grid : {invoices, lines}) {
            int used = 0;
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                used += grid->isColumnHidden(column) ? 0 : grid->columnWidth(column);
            // Viewport width minus the widths of the visible columns. Zero means the columns fill
            // the grid exactly.
            gaps.append(grid->viewport()->width() - used);
        }
    });
    QVERIFY2(shownLines.first() >= 5, qPrintable(QString::number(shownLines.first())));
    QCOMPARE(gaps, (QList<int>{0, 0}));
}

void TestMainWindow::gridShowsValuesInLocaleFormats()
{
    using db::ColumnKind;
    widgets::RowSetModel* model = Menuler1->invoiceModel();
    // The row set names its first field in lower case, yet the column looked up as "LOGICALREF"
    // shows its value, so fields are matched without regard to case.
    model->setRowSet(db::RowSet({{QStringLiteral("logicalref"), ColumnKind::Integer},
                                 {QStringLiteral("DATE_"), ColumnKind::DateTime},
                                 {QStringLiteral("GROSSTOTAL"), ColumnKind::Float},
                                 {QStringLiteral("TCNO"), ColumnKind::Text}},
                                {{12345, QDateTime(QDate(2025, 3, 14), QTime(0, 0)), 1180.5, QVariant()}}));
    const QLocale locale;
    const auto shown = [model](const char* field) {
        return model->index(0, model->columnOf(QLatin1String(field))).data().toString();
    };
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(shown("LOGICALREF"), QStringLiteral("12345"));
    QCOMPARE(shown("DATE_"), locale.toString(QDate(2025, 3, 14), QLocale::ShortFormat));
    QCOMPARE(shown("GROSSTOTAL"), locale.toCurrencyString(1180.5));
    QCOMPARE(shown("TCNO"), QString());
    // Columns the rows do not carry stay empty instead of failing.
    QCOMPARE(shown("CITY"), QString());
    // Amounts are aligned to the right, whatever their vertical alignment bits.
    QCOMPARE(model->index(0, model->columnOf(QStringLiteral("GROSSTOTAL"))).data(Qt::TextAlignmentRole).toInt() &
                 Qt::AlignRight,
             int(Qt::AlignRight));
}

void TestMainWindow::columnChoiceSurvivesReload()
{
    auto* grid = child<widgets::DataGrid>(QStringLiteral("cxGrid1DBTableView1"));
    // CITY is a model column although no row set has carried it yet: the model's columns are
    // fixed, not taken from the rows.
    const int taxOffice = Menuler1->invoiceModel()->columnOf(QStringLiteral("TAXOFFICE"));
    const int city = Menuler1->invoiceModel()->columnOf(QStringLiteral("CITY"));
    grid->setColumnHidden(taxOffice, true);
    grid->setColumnHidden(city, false);
    grid->setColumnWidth(city, 150);

    // New rows that carry only CITY. The grid keeps its hidden flags and widths across setRowSet.
    Menuler1->invoiceModel()->setRowSet(db::RowSet({{QStringLiteral("CITY"), db::ColumnKind::Text}}, {{"İzmir"}}));

    QVERIFY(grid->isColumnHidden(taxOffice));
    QVERIFY(!grid->isColumnHidden(city));
    QCOMPARE(grid->columnWidth(city), 150);
    QCOMPARE(Menuler1->invoiceModel()->index(0, city).data().toString(), QStringLiteral("İzmir"));
}

void TestMainWindow::stockListOpensCentredOnTheMainWindow()
{
    // As the program's application object does.
    widgets::WindowFit::install();
    whileShown(Menuler1, [] {
        // Small enough for the offscreen screen, and away from its centre.
        Menuler1->setGeometry(30, 40, 600, 420);
        Menuler1->stockBrowser()->resize(300, 200);
        child<QAction>(QStringLiteral("StokBul1"))->trigger();
        QVERIFY(Menuler1->stockBrowser()->isVisible());
        // The stock window's outer rectangle: its position and its size plus the frame that
        // WindowFit allows for.
        const QRect outer(Menuler1->stockBrowser()->pos(),
                          Menuler1->stockBrowser()->size().grownBy(widgets::WindowFit::kFrame));
        QCOMPARE(outer.center(), Menuler1->frameGeometry().center());
    });
}

void TestMainWindow::menusOpenTheirWindows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    // Each row gives an action's name and the object name of the one window it should show.
    QTest::newRow("Cari Bul") << "CariBul1"
                              << "CariForm1";
    QTest::newRow("Stok Bul") << "StokBul1"
                              << "StokList1";
    QTest::newRow("Fatura Bul") << "FaturaBul1"
                                << "FatList1";
}

void TestMainWindow::menusOpenTheirWindows()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    // After each trigger, exactly the matching window is visible and the other two stay hidden.
    const QList<QWidget*> windows = {Menuler1->customerBrowser(), Menuler1->stockBrowser(), Menuler1->invoiceBrowser()};

    bool openedBesideMainWindow = false;
    whileShown(Menuler1, [&] {
        child<QAction>(action)->trigger();
        for (QWidget* each : windows)
            QCOMPARE(each->isVisible(), each->objectName() == window);
        // Not modal: the main window takes input beside it.
        openedBesideMainWindow = Menuler1->isVisible() && !QApplication::activeModalWidget();
    });
    QVERIFY(openedBesideMainWindow);
}

// Keyboard use: each menu title and each item carries an Alt letter that no sibling shares.
void TestMainWindow::menusHaveDistinctAltLetters()
{
    // Letters are compared only among siblings. Each submenu is checked against its own list,
    // named after its parent's text.
    const std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& actions,
                                                                                  const QString& where) {
        QStringList letters;
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            QVERIFY2(!letter.isEmpty(), qPrintable(where + QStringLiteral(": ") + action->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(where + QStringLiteral(": ") + letter));
            letters.append(letter);
            if (action->menu())
                check(action->menu()->actions(), action->text());
        }
    };
    check(Menuler1->menuBar()->actions(), QStringLiteral("menü çubuğu"));
}

void TestMainWindow::inertItemsDoNothing()
{
    // The object names of the visible top-level windows, compared before and after each action.
    const auto visibleWindows = [] {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                names.append(widget->objectName());
        }
        return names;
    };
    const QStringList before = visibleWindows();
    // The fourth tool button changes no window and records no message.
    child<QToolButton>(QStringLiteral("RzToolButton4"))->click();
    QCOMPARE(visibleWindows(), before);
    QVERIFY(MessageBox::shown().isEmpty());

    // "Dosya Aç" asks for a template in the working folder; cancelled, nothing opens.
    child<QAction>(QStringLiteral("DosyaA1"))->trigger();
    QCOMPARE(visibleWindows(), before);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::OpenFile);
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Şablon Aç"));
}

void TestMainWindow::messagesOfTheMenus()
{
    // The about box is the only message. Its text has four lines, and the first is the title with
    // the version.
    child<QAction>(QStringLiteral("Hakknda2"))->trigger();
    // The designers' items (driven in the designer's own test).
    for (const char* designer : {"StokEtiketi1", "Fatura1"}) {
        QVERIFY(child<QAction>(QString::fromLatin1(designer))->isVisible());
        QVERIFY(child<QAction>(QString::fromLatin1(designer))->isEnabled());
    }

    const QList<MessageBox::Shown>& shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    const QStringList about = shown.at(0).text.split(QLatin1Char('\n'));
    QCOMPARE(about.size(), 4);
    QCOMPARE(about.first(), QStringLiteral("Velkoran " VELKORAN_VERSION));
    QVERIFY(about.at(1).contains(QStringLiteral("Velkoran Yazılım")));
}

// The mapping windows load their lists before they show: without a login's connections the
// error is shown, no window opens and the cursor is back to normal.
void TestMainWindow::settingsMenuNeedsTheConnections()
{
    // Each item is tried on a clean record. Neither dialog may be visible after either try, and
    // the wait cursor must be gone.
    for (const QString& item : {QStringLiteral("BalantAyarlar1"), QStringLiteral("MuhGruplar1")}) {
        MessageBox::clearShown();
        child<QAction>(item)->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Critical);
        QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("bağlantısı açık değil")),
                 qPrintable(MessageBox::shown().first().text));
        QVERIFY(!Menuler1->stockMappingDialog()->isVisible());
        QVERIFY(!Menuler1->accountingGroupDialog()->isVisible());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
}

void TestMainWindow::errorEscapingCommandIsShownAndCursorRestored()
{
    // The BusyCursor is destroyed while the exception unwinds, which is why the override cursor is
    // gone afterwards. guarded returns false when a call throws.
    const bool ended = widgets::ErrorHandler::guarded(Menuler1, [] {
        widgets::BusyCursor busy;
        throw db::SqlError(QStringLiteral("Sunucu bulunamadı: ŞUBE\\SQL"));
    });
    QVERIFY(!ended);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A thrown non-standard value is caught too: it returns false and records the message with
    // empty text (shown.at(1)). A call that does not throw records nothing and returns true.
    QVERIFY(!widgets::ErrorHandler::guarded(nullptr, [] { throw 42; }));
    QVERIFY(widgets::ErrorHandler::guarded(nullptr, [] {}));

    // A statement that failed: the Turkish sentence first, the server's words after it, and the
    // statement only under the details.
    widgets::ErrorHandler::guarded(Menuler1, [] {
        // Traced below: text becomes "context." plus a newline and the server's message, and the
        // statement goes to the details without its trailing space. The one-argument form at 745
        // instead gets the general database sentence first.
        throw db::SqlError(QStringLiteral("Invalid object name 'KRV_VEGASTKGRUP'."), QStringLiteral("Sorgu açılamadı"),
                           QStringLiteral("SELECT * FROM KRV_VEGASTKGRUP "));
    });

    const QList<MessageBox::Shown>& shown = MessageBox::shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).kind, MessageBox::Kind::Critical);
    QCOMPARE(shown.at(0).text, QStringLiteral("Veritabanı işlemi yapılamadı.\nSunucu bulunamadı: ŞUBE\\SQL"));
    QCOMPARE(shown.at(0).details, QString());
    QCOMPARE(shown.at(1).text, QString());
    QCOMPARE(shown.at(2).text, QStringLiteral("Sorgu açılamadı.\nInvalid object name 'KRV_VEGASTKGRUP'."));
    QCOMPARE(shown.at(2).details, QStringLiteral("SELECT * FROM KRV_VEGASTKGRUP"));
}

void TestMainWindow::loginNoticesReachLogAndStatusBar()
{
    // An empty list leaves the status bar without a message.
    Menuler1->tell({});
    QCOMPARE(Menuler1->statusBar()->currentMessage(), QString());
    Menuler1->tell({QStringLiteral("Parola deposu yok."), QStringLiteral("Parola kaldırıldı.")});
    // Each notice is appended to the log as a line of its own. The status bar joins them with
    // single spaces.
    QCOMPARE(child<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
             QStringLiteral("İşlem Logları\nParola deposu yok.\nParola kaldırıldı."));
    QCOMPARE(Menuler1->statusBar()->currentMessage(), QStringLiteral("Parola deposu yok. Parola kaldırıldı."));
}

void TestMainWindow::closingKeepsTheLog()
{
    // whileShown closes the window afterwards, as the next check confirms.
    whileShown(Menuler1,
               [] { child<QPlainTextEdit>(QStringLiteral("Memo1"))->appendPlainText(QStringLiteral("satır")); });
    QVERIFY(!Menuler1->isVisible());
    // Nothing is reset by closing.
    QCOMPARE(child<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(), QStringLiteral("İşlem Logları\nsatır"));
}

// "Çıkış" ends the program's one loop.
void TestMainWindow::exitEndsTheProgram()
{
    Menuler1->show();
    // Queued with zero delay, so the action is triggered only once exec has started the loop.
    QTimer::singleShot(0, Menuler1, [] { child<QAction>(QStringLiteral("k1"))->trigger(); });
    const testsupport::EventLoopWatchdog watchdog;
    QCOMPARE(QApplication::exec(), 0);
    // The loop ended through the action, not through the watchdog.
    QVERIFY(!watchdog.fired());
}

// A QApplication-based main, needed for the widgets.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
