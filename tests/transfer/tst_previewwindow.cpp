/*
 * Drives the main window's preview button end to end against a DemoPair holding three invoices,
 * one whose customer has no account. onNextModal hands the opened preview window to a callback,
 * which checks its grids, filters them, copies and exports rows, then presses its run button. Once
 * the preview closes, the test checks what the run booked and which boxes MessageBox recorded. The
 * second test checks that the run keeps the starting row chosen when the preview opened, even
 * after the grid's focus moves.
 */
#include "testsupport/DemoPair.h"

#include "app/gui/MainWindow.h"
#include "testsupport/FileBytes.h"
#include "testsupport/WidgetLookup.h"
#include "testsupport/gui/MainWindowFixture.h"
#include "testsupport/gui/ModalSteps.h"
#include "transfer/gui/TransferPreviewWindow.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using testsupport::child;
using testsupport::columnTexts;
using testsupport::DemoPair;

using namespace Qt::StringLiterals;
using widgets::MessageBox;

// "Önizle" in the main window: the preview of the list, nothing written, and the real run from it.
class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    // Headless mode stays on for both tests so no box blocks; their texts are read back through
    // MessageBox::shown().
    void initTestCase() { MessageBox::setHeadless(true); }
    void previewShowsTheRunAndStartsIt();
    void runFromThePreviewStartsWhereThePreviewStarted();
};

namespace {

// P-1 and P-3 of a known customer, P-2 of one ETA lacks, each with one mapped line.
void addInvoices(DemoPair& f)
{
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int lost = f.addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString());
    const QDateTime date(QDate(2026, 3, 2), QTime(9, 0));
    for (const auto& [number, who] : {std::pair{u"P-1"_s, customer}, {u"P-2"_s, lost}, {u"P-3"_s, customer}})
        f.addLine(f.addInvoice(number, date, who, 23.6, 20, 23.6), u"V-CAY"_s, 2, 10, 18);
}

} // namespace

void TestPreviewWindow::previewShowsTheRunAndStartsIt()
{
    DemoPair f;
    addInvoices(f);

    testsupport::MainWindowFixture mainWindow(f);
    app::gui::MainWindow* Menuler1 = mainWindow.window();
    Menuler1->invoiceModel()->setRowSet(f.listing());
    auto* preview = child<QToolButton>(Menuler1, u"BtnOnizle"_s);
    // Both the button and its menu action start disabled after the row set is loaded, so the test
    // enables them itself.
    QVERIFY(!preview->isEnabled());
    QVERIFY(!child<QAction>(Menuler1, u"Onizle1"_s)->isEnabled());
    preview->setEnabled(true);
    child<QToolButton>(Menuler1, u"RzToolButton2"_s)->setEnabled(true);

    bool checked = false;
    // The callback runs only when the next modal opens, which the click further down causes, so it
    // has to be registered before that click.
    testsupport::onNextModal(Menuler1, [&](QWidget* modal) {
        auto* window = qobject_cast<transfer::gui::TransferPreviewWindow*>(modal);
        QVERIFY(window);
        const auto* invoices = child<widgets::RowSetModel>(window, u"qOnizleme"_s);
        const auto* lines = child<widgets::RowSetModel>(window, u"qOnizlemeSatir"_s);
        QCOMPARE(columnTexts(invoices, u"BELGENO"_s), (QStringList{u"P-1"_s, u"P-2"_s, u"P-3"_s}));
        QCOMPARE(columnTexts(invoices, u"SONUC"_s),
                 (QStringList{u"Aktarılacak"_s, u"Cari bulunamadı"_s, u"Aktarılacak"_s}));
        QCOMPARE(columnTexts(invoices, u"CARKOD"_s), (QStringList{u"120.001"_s, QString(), u"120.001"_s}));
        // Nothing is written: the main window's own ETA connection sees no booking.
        QCOMPARE(f.count(u"FATFIS"_s), 0);
        QCOMPARE(columnTexts(lines, u"KARTKOD"_s), QStringList{u"STK-1"_s});
        QCOMPARE(columnTexts(lines, u"MIKTAR"_s), QStringList{u"2"_s});

        // The box leaves only P-2 in the invoice grid, and the lines grid becomes empty.
        child<QCheckBox>(window, u"CheckSorunlu"_s)->click();
        QCOMPARE(columnTexts(invoices, u"BELGENO"_s), QStringList{u"P-2"_s});
        QCOMPARE(lines->rowCount(), 0);
        child<QPushButton>(window, u"BtnKopyala"_s)->click();
        QVERIFY2(QApplication::clipboard()->text().startsWith(u"P-2\t"_s),
                 qPrintable(QApplication::clipboard()->text()));

        const QString csv = QDir(mainWindow.folder()).filePath(u"onizleme.csv"_s);
        // Primes the file name so the export writes there without waiting on a dialog.
        MessageBox::setNextFileName(csv);
        child<QPushButton>(window, u"BtnCsv"_s)->click();
        const QStringList rows = testsupport::csvLines(csv);
        // A header and a single row, because the filter is still on.
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).startsWith(u"Belge No;Tarih;VEGA Cari;Sonuç;"_s), qPrintable(rows.at(0)));
        QVERIFY2(rows.at(1).startsWith(u"P-2;"_s) && rows.at(1).contains(u"Vergi No Bulunamadı"_s),
                 qPrintable(rows.at(1)));

        // If a check above fails it returns from the callback early, so checked stays false and
        // the QVERIFY after the click reports it.
        checked = true;
        child<QPushButton>(window, u"BtnAktar"_s)->click();
    });
    // Cleared just before the click so only boxes from this run are counted.
    MessageBox::clearShown();
    preview->click();

    QVERIFY(checked);
    // P-1 and P-3 are booked and P-2 is left, so one invoice remains in the listing.
    QCOMPARE(f.count(u"FATFIS"_s), 2);
    QCOMPARE(f.listing().rowCount(), 1);
    QVERIFY(!preview->isEnabled());
    QCOMPARE(MessageBox::shown().size(), 2); // the file dialog, then the run's summary
    QCOMPARE(MessageBox::shown().at(1).text, u"Toplam:3 fatura    /   Kayıt Yapılan: 2 fatura \nİşlem Tamamlandı!\n\n"
                                             u"Cari bulunamadı: 1 fatura\nAyrıntılar LOG sekmesinde."_s);
}

// A preview from the focused row asks once; the run started from it is the run that was previewed.
void TestPreviewWindow::runFromThePreviewStartsWhereThePreviewStarted()
{
    DemoPair f;
    addInvoices(f);
    testsupport::MainWindowFixture mainWindow(f);
    app::gui::MainWindow* Menuler1 = mainWindow.window();
    Menuler1->invoiceModel()->setRowSet(f.listing());
    auto* preview = child<QToolButton>(Menuler1, u"BtnOnizle"_s);
    preview->setEnabled(true);
    child<QToolButton>(Menuler1, u"RzToolButton2"_s)->setEnabled(true);
    auto* grid = child<widgets::DataGrid>(Menuler1, u"cxGrid1DBTableView1"_s);
    // The focus is put on the third row, P-3, before the preview opens.
    grid->setCurrentIndex(grid->model()->index(2, 0));

    QStringList previewed;
    testsupport::onNextModal(Menuler1, [&](QWidget* modal) {
        auto* window = qobject_cast<transfer::gui::TransferPreviewWindow*>(modal);
        QVERIFY(window);
        previewed = columnTexts(child<widgets::RowSetModel>(window, u"qOnizleme"_s), u"BELGENO"_s);
        // The focus moves back to the top before the run starts: the run must not follow it.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        child<QPushButton>(window, u"BtnAktar"_s)->click();
    });
    MessageBox::clearShown();
    // Yes is the answer to the question about starting from the selected row.
    MessageBox::setNextChoice(MessageBox::Choice::Yes); // "Seçili Satırdan"
    preview->click();

    // Only P-3 was previewed, and only P-3 was booked, even though the focus moved to P-1 before
    // the run.
    QCOMPARE(previewed, QStringList{u"P-3"_s});
    QCOMPARE(MessageBox::shown().size(), 2); // the question once, then the run's summary
    QCOMPARE(MessageBox::shown().at(0).text, u"Aktarım seçili satırdan başlayacak; üstteki 2 fatura aktarılmayacak."_s);
    QCOMPARE(MessageBox::shown().at(1).kind, MessageBox::Kind::Information);
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='P-3'"_s), 1);
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
