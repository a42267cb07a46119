/*
 * Drives the browse windows as an operator would, over a DemoPair database refilled before every
 * test. It holds three customers, three movements, two stock cards with three barcodes and five
 * prices each, and two invoices with one and two lines. MessageBox is headless for the whole run,
 * so dialogs are recorded rather than shown; init clears the record, and tests set answers with
 * setNextAnswer before triggering an action that asks. Widgets are reached by object name through
 * child, and focusRow moves the grid focus to check that dependent grids, titles and status text
 * follow it. Some tests add hundreds of rows in one transaction to see the paged models read a
 * page at a time as the grid scrolls.
 */
#include "browse/gui/CustomerBrowser.h"
#include "browse/gui/CustomerMovementsWindow.h"
#include "browse/gui/InvoiceBrowser.h"
#include "browse/gui/StockBrowser.h"
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/PagedRowSetModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolButton>

using testsupport::DemoPair;

using widgets::MessageBox;

class TestBrowserWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void customerSearchFromTheSecondCharacter();
    void transactionsFollowTheCustomerList();
    void stockSearchAndPricesOnEveryMove();
    void stockNoteIsWrittenBack();
    void stockGridReadsPagesAsItScrolls();
    void renumberingAsksFirst();
    void invoiceListRepeatsItsStatementOnReopening();
    void invoiceListReadsPagesAsItScrolls();
    void failingStatementIsShown();

private:
    // qFatal ends the run instead of returning null, so a renamed widget stops the tests at once.
    template <typename T> static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("missing %s", name);
        return found;
    }
    static void focusRow(QWidget* window, int row);
    // The text of the label named "StatusPane".
    static QString status(QWidget* window) { return child<QLabel>(window, "StatusPane")->text(); }
    QStringList priceNumbersShown(browse::gui::StockBrowser& window);

    std::unique_ptr<DemoPair> m_db;
};

void TestBrowserWindows::initTestCase()
{
    // Set once for the whole run, so no dialog waits for input.
    MessageBox::setHeadless(true);
}

void TestBrowserWindows::init()
{
    // Cleared before every test, so indexes into shown() start from this test's first message.
    MessageBox::clearShown();
    m_db = std::make_unique<DemoPair>();
    m_db->inOneTransaction([this] {
        m_db->addEtaCustomer(QStringLiteral("120.01"), QStringLiteral("KOÇ GIDA"));
        m_db->addEtaCustomer(QStringLiteral("120.02"), QStringLiteral("KOÇAK YAPI"));
        m_db->addEtaCustomer(QStringLiteral("120.03"), QStringLiteral("ŞAHİN TEKSTİL"));
        // 120.01 gets A1 at 2026-02-01 10:00 and A2 one day later, 120.02 gets B1, and 120.03 has
        // no movements.
        const QDateTime day(QDate(2026, 2, 1), QTime(10, 0));
        m_db->addMovement(QStringLiteral("120.01"), day, QStringLiteral("A1"));
        m_db->addMovement(QStringLiteral("120.01"), day.addDays(1), QStringLiteral("A2"));
        m_db->addMovement(QStringLiteral("120.02"), day, QStringLiteral("B1"));
        m_db->addStock(QStringLiteral("S1"), QStringLiteral("ÇAY"), QStringLiteral("GIDA"), {"1001"});
        m_db->addStock(QStringLiteral("S2"), QStringLiteral("ŞEKER"), QStringLiteral("GIDA"), {"1002", "1003"});
        // Price number n is 10·n for S1 and 100·n for S2, e.g. price 3 of S2 is 300.
        for (int number = 1; number <= 5; ++number) {
            m_db->addPrice(QStringLiteral("S1"), number, 10.0 * number);
            m_db->addPrice(QStringLiteral("S2"), number, 100.0 * number);
        }
        // Invoice 2 is dated one day before invoice 1.
        m_db->addEtaInvoice(1, QDate(2026, 3, 2), QStringLiteral("120.01"), QStringLiteral("KOÇ GIDA"));
        m_db->addEtaInvoice(2, QDate(2026, 3, 1), QStringLiteral("120.03"), QStringLiteral("ŞAHİN TEKSTİL"));
        // Invoice 1 gets one line and invoice 2 gets two.
        m_db->exec(QStringLiteral("INSERT INTO FATHAR (FATHARREFNO) VALUES (1)"));
        m_db->exec(QStringLiteral("INSERT INTO FATHAR (FATHARREFNO) VALUES (2)"));
        m_db->exec(QStringLiteral("INSERT INTO FATHAR (FATHARREFNO) VALUES (2)"));
    });
}

void TestBrowserWindows::cleanup()
{
    m_db.reset();
}

void TestBrowserWindows::focusRow(QWidget* window, int row)
{
    auto* grid = child<widgets::DataGrid>(window, "cxGrid1DBTableView1");
    // Focus moves by the model's row number.
    grid->setCurrentSourceRow(row);
}

void TestBrowserWindows::customerSearchFromTheSecondCharacter()
{
    browse::gui::CustomerBrowser window(m_db->eta(), nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* title = child<QLineEdit>(&window, "EditUnvan");
    // The title box holds the focus as soon as the window is shown.
    QCOMPARE(QApplication::focusWidget(), title);

    // A single character starts no search: no rows, and the list is not open.
    QTest::keyClicks(title, QStringLiteral("k"));
    QVERIFY(!window.isOpen());
    QCOMPARE(window.customerModel()->rowCount(), 0);
    // "ko" matches the two KOÇ titles, and the status shows the focused row, counted from 1, over
    // the row count.
    QTest::keyClicks(title, QStringLiteral("o"));
    QCOMPARE(window.customerModel()->rowCount(), 2);
    QCOMPARE(status(&window), QStringLiteral("Kayıt:[1/2]"));
    focusRow(&window, 1);
    QCOMPARE(status(&window), QStringLiteral("Kayıt:[2/2]"));
    QCOMPARE(window.focusedCustomerCode(), QStringLiteral("120.02"));

    // Back below two characters: no rows, as the text no longer names a search, and no account for
    // "Hareketler".
    QTest::keyClick(title, Qt::Key_Backspace);
    QCOMPARE(window.customerModel()->rowCount(), 0);
    QVERIFY(!window.isOpen());
    QCOMPARE(status(&window), QStringLiteral("Kayıt:[0/0]"));
    // The code search replaces the title search's rows.
    QTest::keyClicks(child<QLineEdit>(&window, "EditKod"), QStringLiteral("120.03"));
    QCOMPARE(window.customerModel()->rowCount(), 1);
    QTest::keyClicks(child<QLineEdit>(&window, "EditKod"), QStringLiteral("9"));
    QCOMPARE(window.customerModel()->rowCount(), 0);
    QCOMPARE(status(&window), QStringLiteral("Kayıt:[0/0]"));
}

void TestBrowserWindows::transactionsFollowTheCustomerList()
{
    browse::gui::CustomerMovementsWindow transactions(m_db->eta());
    // The transactions window is made first and handed to the browser, whose Hareketler1 action
    // shows it.
    browse::gui::CustomerBrowser window(m_db->eta(), &transactions);
    auto* open = child<QAction>(&window, "Hareketler1");
    // With no customer listed, the action leaves the window hidden.
    open->trigger();
    QVERIFY(!transactions.isVisible());

    QTest::keyClicks(child<QLineEdit>(&window, "EditUnvan"), QStringLiteral("ko"));
    open->trigger();
    QVERIFY(transactions.isVisible());
    const auto documents = [&] {
        return DemoPair::texts(transactions.movementModel()->rowSet(), QStringLiteral("CARHAREVRAKNO"));
    };
    // Newest first: A2 is one day after A1.
    QCOMPARE(documents(), (QStringList{"A2", "A1"}));
    QCOMPARE(transactions.windowTitle(), QStringLiteral("Hareketler - 120.01 KOÇ GIDA"));
    // Debit, credit and the balance after each movement, newest first.
    auto* grid = child<widgets::DataGrid>(&transactions, "cxGrid1DBTableView1");
    QStringList headers;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        // Hidden columns are skipped, so only the visible headers are compared.
        if (!grid->isColumnHidden(column))
            headers.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headers.mid(0, 7),
             (QStringList{"Tarih", "Evrak Tipi", "Evrak No", "Açıklama", "Borç", "Alacak", "Bakiye"}));
    const auto cell = [&](int row, const char* field) {
        // The column is found by field name, so the check does not depend on column order.
        const int column = transactions.movementModel()->columnOf(QString::fromLatin1(field));
        return grid->model()->index(row, column).data().toString();
    };
    const auto money = [](double amount) {
        // Expected money text comes from the same displayText the grid uses, so it matches
        // whatever the grid formats.
        return widgets::RowSetModel::displayText(amount, db::ColumnKind::Float, widgets::GridColumn::Format::Money);
    };
    // Each movement is a debit of 10.5, so the balance is 10.5 after the older A1 and 21.0 after
    // A2, which comes first; the empty credit cell reads as empty text.
    QCOMPARE(cell(0, "BAKIYE"), money(21.0));
    QCOMPARE(cell(1, "BAKIYE"), money(10.5));
    QCOMPARE(cell(1, "BORC"), money(10.5));
    QCOMPARE(cell(1, "ALACAK"), QString());

    focusRow(&window, 1);
    // Moving the customer focus alone keeps the old rows until BtnYenile is clicked.
    QCOMPARE(documents(), (QStringList{"A2", "A1"}));
    child<QToolButton>(&transactions, "BtnYenile")->click();
    QCOMPARE(documents(), QStringList{"B1"});
    QCOMPARE(transactions.windowTitle(), QStringLiteral("Hareketler - 120.02 KOÇAK YAPI"));
    // Closing keeps the rows.
    transactions.close();
    QCOMPARE(documents(), QStringList{"B1"});

    // An account without movements: an empty grid that says so.
    QTest::keyClicks(child<QLineEdit>(&window, "EditKod"), QStringLiteral("120.03"));
    child<QToolButton>(&transactions, "BtnYenile")->click();
    QCOMPARE(documents(), QStringList{});
    QCOMPARE(child<widgets::DataGrid>(&transactions, "cxGrid1DBTableView1")->emptyText(),
             QStringLiteral("120.03 hesabının hareketi yok."));
}

QStringList TestBrowserWindows::priceNumbersShown(browse::gui::StockBrowser& window)
{
    QStringList shown;
    // For price grids 1 to 3, the first row's "Fiyat", or "-" when the grid is empty.
    for (int grid = 1; grid <= 3; ++grid) {
        const db::RowSet& rows = window.priceModel(grid)->rowSet();
        shown.append(rows.isEmpty() ? QStringLiteral("-") : rows.row(0).text(QStringLiteral("Fiyat")));
    }
    return shown;
}

void TestBrowserWindows::stockSearchAndPricesOnEveryMove()
{
    browse::gui::StockBrowser window(m_db->eta());
    // Before any search, every price grid is empty.
    QCOMPARE(priceNumbersShown(window), (QStringList{"-", "-", "-"}));
    // Veya with a second criterion: ŞEKER comes once, with its first barcode.
    child<QLineEdit>(&window, "Edit1")->setText(QStringLiteral("yok"));
    child<QLineEdit>(&window, "Edit2")->setText(QStringLiteral("gıda"));
    // setText alone starts no search; pressing Return in Edit2 does.
    QCOMPARE(window.stockModel()->rowCount(), 0);
    QTest::keyClick(child<QLineEdit>(&window, "Edit2"), Qt::Key_Return);
    // With Veya, "gıda" in the second box matches both cards, and S2 is listed once although it
    // has two barcodes.
    QCOMPARE(DemoPair::texts(window.stockModel()->rowSet(), QStringLiteral("STKKOD")), (QStringList{"S1", "S2"}));
    QCOMPARE(priceNumbersShown(window), (QStringList{"10", "20", "30"}));
    // The price reads with two decimals; its currency has a column of its own.
    widgets::RowSetModel* firstPrices = window.priceModel(1);
    // The row set holds "10" while the model shows it with two decimals.
    QCOMPARE(firstPrices->index(0, firstPrices->columnOf(QStringLiteral("Fiyat"))).data().toString(),
             QStringLiteral("10.00"));

    focusRow(&window, 1);
    QCOMPARE(priceNumbersShown(window), (QStringList{"100", "200", "300"}));
    // A new price number applies from the next move.
    child<QComboBox>(&window, "ComboFiyat2")->setCurrentText(QStringLiteral("5"));
    // ComboFiyat2 changed to 5 does not reload until the focus moves.
    QCOMPARE(priceNumbersShown(window), (QStringList{"100", "200", "300"}));
    child<QComboBox>(&window, "ComboFiyat3")->setCurrentText(QStringLiteral("9"));
    focusRow(&window, 0);
    // Back on S1, price 5 is 50, and price number 9 exists for no card, hence "-".
    QCOMPARE(priceNumbersShown(window), (QStringList{"10", "50", "-"}));

    // Ve: both criteria.
    child<QComboBox>(&window, "ComboBaglac")->setCurrentText(QStringLiteral("Ve"));
    child<QLineEdit>(&window, "Edit1")->setText(QStringLiteral("şek"));
    child<QToolButton>(&window, "BtnAra")->click();
    // With Ve, "şek" and "gıda" both hold only for S2.
    QCOMPARE(DemoPair::texts(window.stockModel()->rowSet(), QStringLiteral("STKKOD")), QStringList{"S2"});
    // Veya with an empty second box: the first criterion alone, not every card.
    child<QComboBox>(&window, "ComboBaglac")->setCurrentText(QStringLiteral("Veya"));
    child<QLineEdit>(&window, "Edit1")->setText(QStringLiteral("çay"));
    child<QLineEdit>(&window, "Edit2")->clear();
    child<QToolButton>(&window, "BtnAra")->click();
    QCOMPARE(DemoPair::texts(window.stockModel()->rowSet(), QStringLiteral("STKKOD")), QStringList{"S1"});
}

void TestBrowserWindows::stockNoteIsWrittenBack()
{
    browse::gui::StockBrowser window(m_db->eta());
    child<QLineEdit>(&window, "Edit2")->setText(QStringLiteral("gıda"));
    window.search();
    widgets::PagedRowSetModel* rows = window.stockModel();
    const int note = rows->columnOf(QStringLiteral("STKACIK5"));
    // Only the STKACIK5 note column accepts edits; column 1 does not.
    QVERIFY(!(rows->flags(rows->index(1, 1)) & Qt::ItemIsEditable));
    QVERIFY(rows->flags(rows->index(1, note)) & Qt::ItemIsEditable);

    // The edit is written to the STKKART row of S2 and shown in the grid.
    QVERIFY(rows->setData(rows->index(1, note), QStringLiteral("Raf 2")));
    const db::RowSet stored = m_db->open(QStringLiteral("SELECT STKACIK5 FROM STKKART WHERE STKKOD='S2'"));
    QCOMPARE(stored.row(0).text(QStringLiteral("STKACIK5")), QStringLiteral("Raf 2"));
    QCOMPARE(rows->index(1, note).data().toString(), QStringLiteral("Raf 2"));
    // Row 0 keeps its empty note.
    QCOMPARE(rows->index(0, note).data().toString(), QString());

    // A write the database refuses is reported, and the row keeps its value.
    m_db->exec(QStringLiteral(
        "CREATE TRIGGER TOO_LONG BEFORE UPDATE OF STKACIK5 ON STKKART "
        "WHEN length(NEW.STKACIK5) > 80 BEGIN SELECT RAISE(ABORT, 'String data, right truncation'); END"));
    // An 81-character note trips the trigger, so setData returns false, one critical message is
    // recorded, and the cell stays empty.
    QVERIFY(!rows->setData(rows->index(0, note), QString(81, QLatin1Char('x'))));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Critical);
    QCOMPARE(rows->index(0, note).data().toString(), QString());
}

void TestBrowserWindows::stockGridReadsPagesAsItScrolls()
{
    m_db->inOneTransaction([this] {
        // 450 cards T000 to T449, zero-padded so that codes sort in number order.
        for (int i = 0; i < 450; ++i)
            m_db->addStock(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("TOPLU"),
                           QStringLiteral("TOPLU"), {QStringLiteral("B%1").arg(i)});
    });
    browse::gui::StockBrowser window(m_db->eta());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QLineEdit>(&window, "Edit1")->setText(QStringLiteral("toplu"));
    child<QComboBox>(&window, "ComboBaglac")->setCurrentText(QStringLiteral("Ve"));
    window.search();
    // The search reads a single page of kDefaultPageSize rows.
    const int firstPage = window.stockModel()->rowCount();
    QCOMPARE(firstPage, widgets::PagedRowSetModel::kDefaultPageSize);
    auto* grid = child<widgets::DataGrid>(&window, "cxGrid1DBTableView1");
    // Scrolling to the bottom makes the view fetch more; QTRY_VERIFY waits for it.
    grid->scrollToBottom();
    QTRY_VERIFY(window.stockModel()->rowCount() > firstPage);
    // fetchAll reads the remaining pages until all 450 cards are loaded and nothing is left.
    window.stockModel()->fetchAll();
    QCOMPARE(window.stockModel()->rowCount(), 450);
    QVERIFY(!window.stockModel()->canFetchMore());
}

// "Sorgu" only opens its menu; its item asks with the number of barcodes, keeps the old ones in a
// CSV file that it names, and the listed cards show the new barcodes.
void TestBrowserWindows::renumberingAsksFirst()
{
    browse::gui::StockBrowser window(m_db->eta());
    // STKBARID follows insertion order, so barcodes are compared in the order they were added.
    const QString barcodes = QStringLiteral("SELECT STKBARKOD FROM STKBARKOD ORDER BY STKBARID");
    auto* menu = child<QMenu>(&window, "Sorgu1");
    QCOMPARE(menu->title(), QStringLiteral("Sorgu"));
    // The menu's own action only opens the menu and shows no message.
    menu->menuAction()->trigger();
    QVERIFY(MessageBox::shown().isEmpty());

    auto* renumber = child<QAction>(&window, "BarkodNumarala1");
    QCOMPARE(renumber->text(), QStringLiteral("Barkodları Yeniden Numarala..."));
    QVERIFY(menu->actions().contains(renumber));
    // The first attempt is declined: one "Dikkat" question that quotes the count 3, and the
    // barcodes are unchanged.
    MessageBox::setNextAnswer(false);
    renumber->trigger();
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("Dikkat"));
    QVERIFY2(MessageBox::shown().at(0).text.startsWith(QStringLiteral("Şirketteki 3 barkodun tamamı")),
             qPrintable(MessageBox::shown().at(0).text));
    QCOMPARE(DemoPair::texts(m_db->open(barcodes), QStringLiteral("STKBARKOD")), (QStringList{"1001", "1002", "1003"}));

    // Listing the cards first lets the test check that the grid shows the new barcodes.
    child<QLineEdit>(&window, "Edit2")->setText(QStringLiteral("gıda"));
    window.search();
    MessageBox::clearShown();
    MessageBox::setNextAnswer(true);
    renumber->trigger();
    // 1001, 1002 and 1003 in barcode order become 78000000 to 78000002; the list shows S1's code
    // and S2's first one.
    QCOMPARE(DemoPair::texts(m_db->open(barcodes), QStringLiteral("STKBARKOD")),
             (QStringList{"78000000", "78000001", "78000002"}));
    QCOMPARE(status(&window), QStringLiteral("3 barkod yeniden numaralandı."));
    QCOMPARE(DemoPair::texts(window.stockModel()->rowSet(), QStringLiteral("STKBARKOD")),
             (QStringList{"78000000", "78000001"}));
    QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Information);
    const QString done = MessageBox::shown().last().text;
    // The file name follows the first ": " of the closing information message; the CSV has a
    // header and three rows, four lines in all.
    const QString file = done.mid(done.indexOf(QStringLiteral(": ")) + 2);
    QCOMPARE(testsupport::csvLines(file).size(), 4);
    // The wait cursor must be gone once the run ends.
    QVERIFY(!QApplication::overrideCursor());
}

void TestBrowserWindows::invoiceListRepeatsItsStatementOnReopening()
{
    browse::gui::InvoiceBrowser window(m_db->eta());
    window.reopen();
    const auto refNos = [&] { return DemoPair::texts(window.invoiceModel()->rowSet(), QStringLiteral("FATFISREFNO")); };
    // Invoice 2 is dated before invoice 1, so it comes first.
    QCOMPARE(refNos(), (QStringList{"2", "1"}));
    // The lines follow the focused invoice.
    QCOMPARE(window.lineModel()->rowCount(), 2);
    focusRow(&window, 1);
    QCOMPARE(window.lineModel()->rowCount(), 1);

    child<QLineEdit>(&window, "EditUnvan")->setText(QStringLiteral("şah"));
    // "şah" with Enter keeps only invoice 2, of ŞAHİN TEKSTİL.
    QTest::keyClick(child<QLineEdit>(&window, "EditUnvan"), Qt::Key_Enter);
    QCOMPARE(refNos(), QStringList{"2"});
    m_db->addEtaInvoice(3, QDate(2026, 1, 5), QStringLiteral("120.03"), QStringLiteral("ŞAHİN TEKSTİL"));
    window.close();
    // Reopening repeats the title search, so invoice 3, added meanwhile and dated earlier, comes
    // before invoice 2.
    window.reopen();
    QCOMPARE(refNos(), (QStringList{"3", "2"}));
}

// "Ve" with both boxes empty lists every invoice: read a page at a time as the grid scrolls. The
// focused invoice's lines come in line order.
void TestBrowserWindows::invoiceListReadsPagesAsItScrolls()
{
    m_db->inOneTransaction([this] {
        // 450 invoices, numbered 10 to 459, all dated after the two March invoices; invoice 459
        // gets three lines.
        for (int refNo = 10; refNo < 460; ++refNo)
            m_db->addEtaInvoice(refNo, QDate(2026, 4, 1), QStringLiteral("120.01"), QStringLiteral("KOÇ GIDA"));
        for (int line = 1; line <= 3; ++line) {
            m_db->exec(QStringLiteral("INSERT INTO FATHAR (FATHARREFNO,FATHARSIRANO,FATHARSTKKOD) VALUES (459,:s,:k)"),
                       {{QStringLiteral("s"), line}, {QStringLiteral("k"), QStringLiteral("K%1").arg(line)}});
        }
    });
    browse::gui::InvoiceBrowser window(m_db->eta());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.reopen();
    // The reopened list stops at 100 rows with nothing left to fetch.
    QCOMPARE(window.invoiceModel()->rowCount(), 100);
    QVERIFY(!window.invoiceModel()->canFetchMore());
    QCOMPARE(DemoPair::texts(window.lineModel()->rowSet(), QStringLiteral("FATHARSTKKOD")),
             (QStringList{"K1", "K2", "K3"}));

    // With both boxes empty, BtnAra lists every invoice, one page at first, and the "+" in the
    // status marks that more remain.
    child<QToolButton>(&window, "BtnAra")->click();
    const int firstPage = window.invoiceModel()->rowCount();
    QCOMPARE(firstPage, widgets::PagedRowSetModel::kDefaultPageSize);
    QCOMPARE(status(&window), QStringLiteral("%1+ fatura").arg(firstPage));
    child<widgets::DataGrid>(&window, "cxGrid1DBTableView1")->scrollToBottom();
    QTRY_VERIFY(window.invoiceModel()->rowCount() > firstPage);
    window.invoiceModel()->fetchAll();
    // 450 added plus the 2 from init make 452, and the status drops the "+".
    QCOMPARE(window.invoiceModel()->rowCount(), 452);
    QCOMPARE(status(&window), QStringLiteral("452 fatura"));
    // By date, then reference number, with no row twice across the pages.
    const QStringList refNos = DemoPair::texts(window.invoiceModel()->rowSet(), QStringLiteral("FATFISREFNO"));
    // 2 (1 March) and 1 (2 March) come before the April invoices, which follow in reference order
    // from 10; the set size proves no invoice appears on two pages.
    QCOMPARE(refNos.mid(0, 3), (QStringList{"2", "1", "10"}));
    QCOMPARE(QSet<QString>(refNos.begin(), refNos.end()).size(), 452);
    QCOMPARE(refNos.last(), QStringLiteral("459"));
}

void TestBrowserWindows::failingStatementIsShown()
{
    browse::gui::InvoiceBrowser window(m_db->eta());
    window.reopen();
    // Dropping FATFIS after reopening makes the next search fail.
    m_db->exec(QStringLiteral("DROP TABLE FATFIS"));
    child<QToolButton>(&window, "BtnAra")->click();
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Critical);
    // What failed in Turkish, then the server's text; the statement it refused only under the details.
    const QString text = MessageBox::shown().at(0).text;
    // The first line is one sentence ending in "." without the table name, which appears only in
    // the server's text; the statement itself shows only under the details.
    const QString sentence = text.section(u'\n', 0, 0);
    QVERIFY2(sentence.endsWith(u'.') && !sentence.contains(QStringLiteral("FATFIS")) &&
                 text.contains(QStringLiteral("FATFIS")) && !text.contains(QStringLiteral("Order By")),
             qPrintable(text));
    QVERIFY2(MessageBox::shown().at(0).details.contains(QStringLiteral("Order By FATFISTAR,FATFISREFNO")),
             qPrintable(MessageBox::shown().at(0).details));
    // The failed search leaves no rows and no wait cursor.
    QCOMPARE(window.invoiceModel()->rowCount(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestBrowserWindows)
#include "tst_browserwindows.moc"
#include "widgets/RowSetModel.h"
