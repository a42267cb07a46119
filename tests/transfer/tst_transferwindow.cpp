#include "testsupport/DemoPair.h"

#include "app/IniFile.h"
#include "app/gui/MainWindow.h"
#include "db/StatementObserver.h"
#include "mapping/MappingStatements.h"
#include "testsupport/TestSession.h"
#include "testsupport/gui/MainWindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;
using widgets::MessageBox;

class TestTransferWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setHeadless(true); }
    void startButtonRunsTheListFromTheCurrentRow();
    void startBelowTheFirstRowAsks_data();
    void startBelowTheFirstRowAsks();
    void runStoppedByAnErrorShowsIt();
    void stopCommandStopsAfterTheBatchInHand_data();
    void stopCommandStopsAfterTheBatchInHand();
    void closingDuringARunAsks_data();
    void closingDuringARunAsks();
};

namespace {

const QDateTime kDate(QDate(2026, 3, 2), QTime(9, 0));

void showListed(app::gui::MainWindow* Menuler1, DemoPair& f)
{
    Menuler1->invoiceModel()->setRowSet(f.listing());
    Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s)->setEnabled(true);
    MessageBox::clearShown();
}

QList<int> sendCounts(app::gui::MainWindow* Menuler1)
{
    QList<int> found;
    const db::RowSet& rows = Menuler1->invoiceModel()->rowSet();
    for (int i = 0; i < rows.rowCount(); ++i)
        found.append(rows.row(i).integer(u"SENDCNT"_s));
    return found;
}

// Counts the statements that read invoice lines from VEGA.
struct LineReads : db::StatementObserver
{
    int count = 0;
    void finished(const db::StatementEvent& event) override
    {
        if (event.statement.contains(u"TBLSATFATHAREKET"_s))
            ++count;
    }
};

// A main window over the test pair's open books, showing the pair's listing.
struct ListedMainWindow : testsupport::MainWindowFixture
{
    explicit ListedMainWindow(DemoPair& f) : MainWindowFixture(f) { showListed(window(), f); }
};

// The same with batches of one invoice, set in the settings file before the session starts.
struct OneInvoiceBatches
{
    explicit OneInvoiceBatches(DemoPair& f)
    {
        app::IniFile(started.settingsPath()).write(u"Aktarim"_s, u"Parti"_s, u"1"_s);
        started.restart(started.settingsPath());
        started.session().eta().open(f.etaSettings());
        started.session().vega().open(f.vegaSettings());
        window = std::make_unique<app::gui::MainWindow>(started.session());
        showListed(window.get(), f);
    }

    testsupport::TestSession started;
    std::unique_ptr<app::gui::MainWindow> window;
};

} // namespace

void TestTransferWindow::startButtonRunsTheListFromTheCurrentRow()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int lost = f.addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString());
    const QDateTime date = kDate;
    f.addInvoice(u"F-1"_s, date, customer, 10, 10, 10);
    f.addInvoice(u"F-2"_s, date, customer, 20, 20, 20);
    const int last = f.addInvoice(u"F-3"_s, date, lost, 30, 30, 30);
    f.addLine(last, u"V-1"_s, 1, 10, 18);
    f.addLine(last, u"V-2"_s, 2, 10, 18);

    ListedMainWindow shown(f);
    app::gui::MainWindow* Menuler1 = shown.window();
    auto* grid = Menuler1->findChild<widgets::DataGrid*>(u"cxGrid1DBTableView1"_s);
    auto* start = Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s);
    auto* list = Menuler1->findChild<QToolButton*>(u"RzToolButton1"_s);
    auto* memo = Menuler1->findChild<QPlainTextEdit*>(u"Memo1"_s);
    auto* progress = Menuler1->findChild<QProgressBar*>(u"ProgressPane"_s);
    auto* lines = Menuler1->findChild<widgets::RowSetModel*>(u"qBilKal"_s);
    QVERIFY(grid && start && list && memo && progress && lines);
    Menuler1->show(); // the line grid loads only while the window shows
    grid->setCurrentIndex(grid->model()->index(1, 0));
    MessageBox::setNextChoice(MessageBox::Choice::Yes); // "Seçili Satırdan"

    // While the run goes, the window takes no other command.
    QList<bool> enabledDuringTheRun;
    QTimer::singleShot(0, Menuler1, [&enabledDuringTheRun, Menuler1] {
        for (const char* name : {"RzToolButton1", "RzToolButton2", "RzToolButton3", "BtnOnizle", "RzToolButton6"})
            enabledDuringTheRun.append(Menuler1->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled());
        enabledDuringTheRun.append(Menuler1->findChild<QLineEdit*>(u"Edit1"_s)->isEnabled());
        enabledDuringTheRun.append(Menuler1->menuBar()->isEnabled());
        enabledDuringTheRun.append(
            Menuler1->findChild<widgets::DataGrid*>(u"cxGrid1DBTableView1"_s)->contextMenuPolicy() ==
            Qt::CustomContextMenu);
    });
    LineReads lineReads;
    {
        db::ScopedStatementObserver watching(lineReads);
        QTest::mouseClick(start, Qt::LeftButton);
    }

    QCOMPARE(enabledDuringTheRun, QList<bool>(8, false));
    // The grid showed each invoice's lines as the batch read them: no statement of its own per invoice.
    QCOMPARE(lineReads.count, 1);
    const QStringList log = memo->toPlainText().split(u'\n');
    QCOMPARE(log.mid(log.size() - 4), (QStringList{u"F-2 nolu fatura: Faturada satır yok"_s,
                                                   u"F-3 nolu fatura: Yok Ltd. 9999999999 Vergi No Bulunamadı. "_s,
                                                   u"Toplam:2 Kayıt: 1"_s, u"İşlem Tamamlandı."_s}));
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Question);
    QCOMPARE(MessageBox::shown().at(0).text, u"Aktarım seçili satırdan başlayacak; üstteki 1 fatura aktarılmayacak."_s);
    // Not everything was booked: a warning, with the reasons counted and the line break shown as one.
    QCOMPARE(MessageBox::shown().at(1).kind, MessageBox::Kind::Warning);
    QCOMPARE(
        MessageBox::shown().at(1).text,
        u"Toplam:2 fatura    /   Kayıt Yapılan: 1 fatura \nİşlem Tamamlandı!\n\nCari bulunamadı: 1 fatura\n"
        u"Uyarıyla aktarıldı (ETA kartı olmayan satır ya da satırsız fatura): 1 fatura\nAyrıntılar LOG sekmesinde."_s);
    // The booked invoice shows its flag without a new listing.
    QCOMPARE(sendCounts(Menuler1), (QList<int>{0, 1, 0}));
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(progress->text(), u"2 / 2"_s);
    // The line grid followed the run to the last invoice's lines.
    QCOMPARE(lines->rowSet().rowCount(), 2);
    QCOMPARE(lines->rowSet().row(1).text(u"STOKKODU"_s), u"V-2"_s);
    QVERIFY(!start->isEnabled());
    QVERIFY(list->isEnabled());
    QVERIFY(Menuler1->menuBar()->isEnabled());
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='F-2'"_s), 1);
}

void TestTransferWindow::startBelowTheFirstRowAsks_data()
{
    QTest::addColumn<int>("answerValue");
    QTest::addColumn<QList<int>>("flags");
    QTest::newRow("Seçili Satırdan") << int(MessageBox::Choice::Yes) << QList<int>{0, 0, 1};
    QTest::newRow("Baştan") << int(MessageBox::Choice::No) << QList<int>{1, 1, 1};
    QTest::newRow("Vazgeç") << int(MessageBox::Choice::Cancel) << QList<int>{0, 0, 0};
}

void TestTransferWindow::startBelowTheFirstRowAsks()
{
    QFETCH(int, answerValue);
    const auto answer = MessageBox::Choice(answerValue);
    QFETCH(QList<int>, flags);
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    QList<int> invoices;
    for (const QString& number : {u"H-1"_s, u"H-2"_s, u"H-3"_s})
        invoices << f.addInvoice(number, kDate, customer, 10, 10, 10);
    ListedMainWindow shown(f);
    app::gui::MainWindow* Menuler1 = shown.window();
    auto* grid = Menuler1->findChild<widgets::DataGrid*>(u"cxGrid1DBTableView1"_s);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    MessageBox::setNextChoice(answer);

    QTest::mouseClick(Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s), Qt::LeftButton);

    QCOMPARE(MessageBox::shown().at(0).text, u"Aktarım seçili satırdan başlayacak; üstteki 2 fatura aktarılmayacak."_s);
    QList<int> found;
    for (int invoice : invoices)
        found.append(f.sendCount(invoice));
    QCOMPARE(found, flags);
    // "Vazgeç" leaves everything as it was: no run, no summary, the list still to transfer.
    const bool cancelled = answer == MessageBox::Choice::Cancel;
    QCOMPARE(MessageBox::shown().size(), cancelled ? 1 : 2);
    QCOMPARE(Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s)->isEnabled(), cancelled);
    QCOMPARE(sendCounts(Menuler1), flags);
}

// Without the accounting group table the run stops before anything is written; the box shows why.
void TestTransferWindow::runStoppedByAnErrorShowsIt()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addInvoice(u"G-1"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                 f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString()), 10, 10, 10);
    DemoPair::exec(f.eta(), mapping::sql::dropAccountingGroups());

    ListedMainWindow shown(f);
    app::gui::MainWindow* Menuler1 = shown.window();
    auto* start = Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s);
    auto* list = Menuler1->findChild<QToolButton*>(u"RzToolButton1"_s);
    // What an earlier run left in the progress pane.
    auto* progress = Menuler1->findChild<QProgressBar*>(u"ProgressPane"_s);
    progress->setRange(0, 2);
    progress->setValue(2);

    QTest::mouseClick(start, Qt::LeftButton);

    QCOMPARE(progress->value(), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Critical);
    QVERIFY2(MessageBox::shown().at(0).text.contains(u"KRV_VEGAMUHGRUP"_s), qPrintable(MessageBox::shown().at(0).text));
    QVERIFY(!start->isEnabled());
    QVERIFY(list->isEnabled());
    QCOMPARE(f.count(u"FATFIS"_s), 0);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

namespace {

// Four invoices of one known customer, each with one line of a mapped card: all to be booked cleanly.
QList<int> fourBookableInvoices(DemoPair& f)
{
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addMapping(u"V-1"_s, u"STK-1"_s, u"S"_s, QVariant());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    QList<int> invoices;
    for (const QString& number : {u"D-1"_s, u"D-2"_s, u"D-3"_s, u"D-4"_s}) {
        invoices << f.addInvoice(number, kDate, customer, 10, 10, 10);
        f.addLine(invoices.last(), u"V-1"_s, 1, 10, 18);
    }
    return invoices;
}

QList<int> vegaFlags(DemoPair& f, const QList<int>& invoices)
{
    QList<int> found;
    for (int invoice : invoices)
        found.append(f.sendCount(invoice));
    return found;
}

} // namespace

void TestTransferWindow::stopCommandStopsAfterTheBatchInHand_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Durdur") << false;
    QTest::newRow("Esc") << true;
}

// With batches of one, "Durdur" during the first invoice ends the run once that invoice is committed:
// the rest is neither booked nor flagged, and the summary says where the run stopped. Meanwhile the
// window takes no other input.
void TestTransferWindow::stopCommandStopsAfterTheBatchInHand()
{
    QFETCH(bool, byKey);
    DemoPair f;
    const QList<int> invoices = fourBookableInvoices(f);
    OneInvoiceBatches shown(f);
    app::gui::MainWindow* Menuler1 = shown.window.get();
    auto* stop = Menuler1->findChild<QToolButton*>(u"BtnDurdur"_s);
    auto* grid = Menuler1->findChild<widgets::DataGrid*>(u"cxGrid1DBTableView1"_s);
    QVERIFY(stop && grid);
    Menuler1->show();
    Menuler1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Menuler1));
    QVERIFY(!stop->isEnabled());

    bool stopEnabled = false;
    int rowAfterKey = -1;
    QTimer::singleShot(0, Menuler1, [&] {
        stopEnabled = stop->isEnabled();
        // Input to anything else is dropped: the grid keeps the invoice the run is on.
        QTest::keyClick(grid, Qt::Key_Down);
        rowAfterKey = grid->currentIndex().row();
        if (byKey)
            QTest::keyClick(Menuler1, Qt::Key_Escape);
        else
            QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s), Qt::LeftButton);

    QVERIFY(stopEnabled);
    QCOMPARE(rowAfterKey, 0);
    QCOMPARE(vegaFlags(f, invoices), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(sendCounts(Menuler1), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).text,
             u"Toplam:1 fatura    /   Kayıt Yapılan: 1 fatura \nAktarım 1 / 4 satırdan sonra durduruldu."_s);
    auto* memo = Menuler1->findChild<QPlainTextEdit*>(u"Memo1"_s);
    QVERIFY2(memo->toPlainText().contains(u"Aktarım istek üzerine durduruldu: 1 / 4 satır işlendi."_s),
             qPrintable(memo->toPlainText()));
    QVERIFY(!stop->isEnabled());
    QVERIFY(Menuler1->isVisible());
}

void TestTransferWindow::closingDuringARunAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QList<int>>("flags");
    QTest::newRow("Evet") << true << QList<int>{1, 0, 0, 0};
    QTest::newRow("Hayır") << false << QList<int>{1, 1, 1, 1};
}

// Closing the window during a run asks; yes stops the run after the batch in hand and closes the window
// then, no lets the run go on to its end with the window open.
void TestTransferWindow::closingDuringARunAsks()
{
    QFETCH(bool, yes);
    QFETCH(QList<int>, flags);
    DemoPair f;
    const QList<int> invoices = fourBookableInvoices(f);
    OneInvoiceBatches shown(f);
    app::gui::MainWindow* Menuler1 = shown.window.get();
    Menuler1->setAttribute(Qt::WA_QuitOnClose, false);
    Menuler1->show();

    QTimer::singleShot(0, Menuler1, [&] {
        MessageBox::setNextAnswer(yes);
        Menuler1->close();
    });
    QTest::mouseClick(Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s), Qt::LeftButton);

    QCOMPARE(vegaFlags(f, invoices), flags);
    QCOMPARE(MessageBox::shown().size(), 2); // the question, then the end-of-run box
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Question);
    QCOMPARE(MessageBox::shown().at(0).text,
             u"Aktarım sürüyor. Elimdeki parti bittikten sonra durdurulup pencere kapatılsın mı?"_s);
    QCOMPARE(MessageBox::shown().at(1).text.contains(u"durduruldu"_s), yes);
    QCOMPARE(Menuler1->isVisible(), !yes);
    // Once the run is over the window closes without asking.
    if (!yes) {
        Menuler1->close();
        QVERIFY(!Menuler1->isVisible());
        QCOMPARE(MessageBox::shown().size(), 2);
    }
}

QTEST_MAIN(TestTransferWindow)
#include "tst_transferwindow.moc"
