/*
 * Drives the print button of the stock and invoice browsers over a demo SQLite database and checks
 * what reaches the report preview. initTestCase builds the demo data once, opens one connection
 * that every test shares, and makes an empty temporary folder current, so a template a browser
 * looks up by bare name exists only while a test has copied it there. Message boxes run headless:
 * a test queues the file name or choice a dialog will return and then reads back the recorded
 * messages, which init clears. Tests that copy Fatura.frf into the working folder remove it again,
 * because invoicePrintsTheFocusedInvoiceWithItsLines, which runs after them, first expects it to
 * be absent.
 */
#include "ReportFixtures.h"
#include "browse/ReportSources.h"
#include "browse/gui/InvoiceBrowser.h"
#include "browse/gui/StockBrowser.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "report/TemplateEditor.h"
#include "report/gui/DesignCanvas.h"
#include "report/gui/ReportDesigner.h"
#include "report/gui/ReportPreview.h"
#include "tools/demo/DemoGenerator.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using report::gui::ReportPreview;
using widgets::MessageBox;

namespace {

// Full path of a template in the folder named by the VELKORAN_TEMPLATES macro.
QString shipped(const QString& name)
{
    return QStringLiteral(VELKORAN_TEMPLATES) + u'/' + name;
}

// Collects the texts of every page in page order, so a check can see labels or lines that fall
// past a page break; the order matters to the grid-order comparison below.
QStringList allTexts(const report::ReportDocument& document)
{
    QStringList result;
    for (const report::Page& page : document.pages)
        result += testsupport::texts(page);
    return result;
}

} // namespace

// "  Yazdır  " in "Stok List" and "Fatura Listesi" over the demo data and the shipped templates.
class TestPrintButtons : public QObject
{
    Q_OBJECT

private:
    // m_dir receives the demo database; m_workingFolder becomes the current directory, where the
    // browsers look for templates and the file dialogs start.
    QTemporaryDir m_dir;
    QTemporaryDir m_workingFolder;
    // Opened once in initTestCase and handed by reference to every browser the tests create.
    std::unique_ptr<db::Connection> m_eta;

    // Aborts the whole run when the named child is absent, because every caller dereferences the
    // result at once.
    template <typename T> static T* child(QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("missing %s", qPrintable(name));
        return found;
    }
    // A failing QVERIFY here returns only from this helper, so the calling test is marked failed
    // but goes on; the label is checked with its two spaces on each side.
    static void clickPrint(QWidget* window)
    {
        auto* print = child<QToolButton>(window, u"BtnYazdir"_s);
        QVERIFY(print->isEnabled());
        QCOMPARE(print->text(), u"  Yazdır  "_s);
        print->click();
    }

private slots:
    void initTestCase()
    {
        MessageBox::setHeadless(true);
        QVERIFY(m_dir.isValid() && m_workingFolder.isValid());
        // The demo data is written into m_dir with default options; the connection below points at
        // that folder with a sqlite: prefix.
        demo::DemoGenerator::createSqliteFolder(m_dir.path(), {});
        m_eta = std::make_unique<db::Connection>(u"print-buttons"_s, db::Connection::Role::Eta);
        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + m_dir.path();
        settings.database = u"ETA_DEMO_2026"_s;
        m_eta->open(settings);
        // From here on QDir::currentPath() is the working folder; the label dialog's starting
        // folder is compared with it.
        QVERIFY(QDir::setCurrent(m_workingFolder.path()));
    }

    // Each test then sees only its own messages through shown().first(), last() and size().
    void init() { MessageBox::clearShown(); }

    void stockLabelsFollowTheGridOrderAndPriceChoice()
    {
        browse::gui::StockBrowser stock(*m_eta);
        // The price choice is set before search(), so the labels must use price number 2.
        child<QComboBox>(&stock, u"ComboFiyat1"_s)->setCurrentText(u"2"_s);
        stock.search();
        auto* grid = child<widgets::DataGrid>(&stock, u"cxGrid1DBTableView1"_s);
        // Sorting by column 1 in descending order makes the grid's order differ from the query's;
        // the printed order must follow the grid.
        grid->sortByColumn(1, Qt::DescendingOrder);

        // Answers the label file dialog that the click opens.
        MessageBox::setNextFileName(shipped(u"Etiket-A4-3x8.frf"_s));
        clickPrint(&stock);
        auto* preview = stock.findChild<ReportPreview*>();
        QVERIFY(preview);
        // The first recorded message is that dialog, titled "Etiket Dosyası Seç" and opened at the
        // working folder.
        QCOMPARE(MessageBox::shown().first().title, u"Etiket Dosyası Seç"_s);
        QCOMPARE(MessageBox::shown().first().text, QDir::currentPath());

        // Every card, as many as the grid lists once all its pages are read, in the order it shows them.
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names.append(grid->model()->index(r, 1).data().toString());
        // More than 24 cards, so the labels cannot all fit on one 3x8 sheet and the check spans at
        // least two pages.
        QVERIFY(names.size() > 24);
        QStringList printed;
        // Only texts that are card names are kept, in page order with repeats; comparing whole
        // lists means each card is printed exactly once and in the grid's order.
        for (const QString& text : allTexts(preview->document())) {
            if (names.contains(text))
                printed.append(text);
        }
        QCOMPARE(printed, names);

        // The first label's price is the card's price number 2, as chosen in "Fiyat1".
        const QString code = grid->model()->index(0, 0).data().toString();
        db::Query price(*m_eta, u"SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:pKod AND STKFIYNO=2"_s);
        const db::RowSet prices = price.bindText(u"pKod"_s, code).open();
        QVERIFY(!prices.isEmpty());
        // Formatted the Turkish way with two decimals, e.g. 1234.5 gives "1.234,50", then " ₺" is
        // appended.
        const QString expected = QLocale(QLocale::Turkish).toString(prices.row(0).number(u"STKFIYTUTAR"_s), 'f', 2);
        QVERIFY(allTexts(preview->document()).contains(expected + u" ₺"_s));
        preview->close();
    }

    void cancelledOrForeignLabelFileShowsNoPreview()
    {
        browse::gui::StockBrowser stock(*m_eta);
        stock.search();
        // No file name is queued, so the headless dialog returns none and the print stops with
        // only that dialog recorded.
        clickPrint(&stock); // headless: the dialog is cancelled
        QVERIFY(!stock.findChild<ReportPreview*>());
        QCOMPARE(MessageBox::shown().size(), 1);

        const QString foreign = m_workingFolder.filePath(u"Eski.frf"_s);
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file whose text is not this program's template format; the browser must reject it with
        // a critical message naming the file.
        file.write("object frxReport1: TfrxReport\n");
        file.close();
        MessageBox::setNextFileName(foreign);
        clickPrint(&stock);
        QVERIFY(!stock.findChild<ReportPreview*>());
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Critical);
        QVERIFY(MessageBox::shown().last().text.contains(u"Eski.frf"_s));
    }

    void designerSamplesComeFromTheWindowsOrTheTables()
    {
        using namespace browse::sources;
        using report::kInvoiceDataset;
        using report::kInvoiceLineDataset;
        using report::kStockDataset;
        // With no window rows the sample comes from the tables: 24 cards that carry a FIYAT1
        // column.
        const report::ReportData stock = sampleStockLabels(*m_eta, {});
        QCOMPARE(stock.find(kStockDataset)->rows.rowCount(), 24);
        QVERIFY(stock.find(kStockDataset)->rows.columnIndex(u"FIYAT1"_s) >= 0);

        const report::ReportData first = sampleInvoice(*m_eta, {}, {});
        const report::DataSource* headers = first.find(kInvoiceDataset);
        const report::DataSource* lines = first.find(kInvoiceLineDataset);
        QVERIFY(!lines->rows.isEmpty());
        // Every sample line must belong to the header that the invoice dataset marks as current.
        const qint64 refNo = headers->rows.row(headers->current).integer64(u"FATFISREFNO"_s);
        for (int i = 0; i < lines->rows.rowCount(); ++i)
            QCOMPARE(lines->rows.row(i).integer64(u"FATHARREFNO"_s), refNo);

        // The invoice window's rows: the header its listed lines belong to.
        browse::gui::InvoiceBrowser invoices(*m_eta);
        invoices.reopen();
        // With the window's rows passed in, the sample's current header is the grid's focused
        // source row, 2.
        child<widgets::DataGrid>(&invoices, u"cxGrid1DBTableView1"_s)->setCurrentSourceRow(2);
        const report::ReportData listed =
            sampleInvoice(*m_eta, invoices.invoiceModel()->rowSet(), invoices.lineModel()->rowSet());
        QCOMPARE(listed.find(kInvoiceDataset)->current, 2);
    }

    // Shaped in the designer, saved, printed from the browsers: the changes are on the printed pages.
    void designedTemplatesPrintFromTheBrowsers()
    {
        // The shipped template is copied under a new name so the design changes never touch the
        // shipped file.
        const QString labels = m_workingFolder.filePath(u"Etiket-2x7.frf"_s);
        QVERIFY(QFile::copy(shipped(u"Etiket-A4-3x8.frf"_s), labels));
        MessageBox::setNextFileName(labels);
        // The queued name makes the labels designer open the copy; the pointer is later reused for
        // the invoice designer.
        QPointer<report::gui::ReportDesigner> designer = report::gui::ReportDesigner::designLabels(nullptr, {});
        report::TemplateEditor& editor = designer->editor();
        // One undoable change: 2 columns by 7 rows of 105 x 42.4 mm labels, 14 to a sheet.
        editor.change(u"Sayfa ayarları"_s, [](report::ReportTemplate& t) {
            t.labels.columns = 2;
            t.labels.rows = 7;
            t.labels.labelMm = QSizeF(105, 42.4);
        });
        designer->findChild<QAction*>(u"actSave"_s)->trigger();
        designer->close();

        browse::gui::StockBrowser stock(*m_eta);
        stock.search();
        // The stock browser asks for the label file again, so the saved copy is queued for its
        // dialog.
        MessageBox::setNextFileName(labels);
        clickPrint(&stock);
        auto* labelPreview = stock.findChild<ReportPreview*>();
        QVERIFY(labelPreview);
        // 14 labels a sheet: the second label sits 105 mm to the right of the first.
        QList<double> barcodeLefts;
        // Only first-page barcodes are collected; a full sheet has one per label, and the 105 mm
        // step equals the label width.
        for (const report::PageItem& item : labelPreview->document().pages.first().items) {
            if (item.kind == report::ObjectKind::Barcode)
                barcodeLefts.append(item.rectMm.left());
        }
        QCOMPARE(barcodeLefts.size(), 14);
        QCOMPARE(barcodeLefts.at(1) - barcodeLefts.at(0), 105.0);

        // The invoice designer and the invoice browser both use Fatura.frf in the current folder,
        // so the shipped one is copied there.
        QVERIFY(QFile::copy(shipped(u"Fatura.frf"_s), QDir::current().filePath(u"Fatura.frf"_s)));
        designer = report::gui::ReportDesigner::designInvoice(nullptr, {});
        // A 60 x 30 image whose size later identifies it among the printed items.
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        const QString logoFile = m_workingFolder.filePath(u"logo.png"_s);
        QVERIFY(logo.save(logoFile));
        // Into the summary, as an operator clicks the band first.
        const QList<report::Band>& bands = designer->editor().report().bands;
        // Each Summary band found becomes current in turn, so the last one wins; the objects added
        // next land in it.
        for (int b = 0; b < bands.size(); ++b) {
            if (bands.at(b).kind == report::BandKind::Summary)
                designer->canvas()->setCurrentBand(b);
        }
        // The new text object is left selected, and editObjects sets its text on that selection as
        // one step named "Metin".
        designer->findChild<QAction*>(u"actAddText"_s)->trigger();
        designer->editor().editObjects(designer->canvas()->selection(), u"Metin"_s,
                                       [](report::ReportObject& o) { o.text = u"Teşekkür ederiz"_s; });
        // Answers the image file dialog that actAddImage opens.
        MessageBox::setNextFileName(logoFile);
        designer->findChild<QAction*>(u"actAddImage"_s)->trigger();
        designer->findChild<QAction*>(u"actSave"_s)->trigger();
        designer->close();

        browse::gui::InvoiceBrowser invoices(*m_eta);
        invoices.reopen();
        // No file name is queued: the invoice browser takes Fatura.frf from the working folder
        // without asking.
        clickPrint(&invoices);
        auto* invoicePreview = invoices.findChild<ReportPreview*>();
        QVERIFY(invoicePreview);
        QVERIFY(allTexts(invoicePreview->document()).contains(u"Teşekkür ederiz"_s));
        bool logoPrinted = false;
        // The logo counts as printed when any first-page image has the logo's size.
        for (const report::PageItem& item : invoicePreview->document().pages.first().items)
            logoPrinted = logoPrinted || (item.kind == report::ObjectKind::Image && item.image.size() == logo.size());
        QVERIFY(logoPrinted);
        // Removed so that the next test starts without an invoice template.
        QVERIFY(QFile::remove(QDir::current().filePath(u"Fatura.frf"_s)));
    }

    void invoicePrintsTheFocusedInvoiceWithItsLines()
    {
        browse::gui::InvoiceBrowser invoices(*m_eta);
        invoices.reopen();
        QVERIFY(invoices.invoiceModel()->rowCount() > 2);
        // Row 1 is focused; lineModel() is read after that, so it holds the lines of that invoice.
        child<widgets::DataGrid>(&invoices, u"cxGrid1DBTableView1"_s)->setCurrentSourceRow(1);
        const db::RowSet lines = invoices.lineModel()->rowSet();
        QVERIFY(!lines.isEmpty());

        // Without "Fatura.frf" in the working folder: a message naming it, no preview.
        clickPrint(&invoices);
        QVERIFY(!invoices.findChild<ReportPreview*>());
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Critical);
        QVERIFY(MessageBox::shown().last().text.contains(u"Fatura.frf"_s));

        QVERIFY(QFile::copy(shipped(u"Fatura.frf"_s), QDir::current().filePath(u"Fatura.frf"_s)));
        clickPrint(&invoices);
        auto* preview = invoices.findChild<ReportPreview*>();
        QVERIFY(preview);
        const db::Row header = invoices.invoiceModel()->rowSet().row(1);
        // The preview's title joins FATFISCARKOD and FATFISEVRAKNO1 with an underscore.
        QCOMPARE(preview->document().title, header.text(u"FATFISCARKOD"_s) + u'_' + header.text(u"FATFISEVRAKNO1"_s));
        const QStringList texts = allTexts(preview->document());
        QVERIFY(texts.contains(header.text(u"FATFISEVRAKNO1"_s)));
        for (int i = 0; i < lines.rowCount(); ++i)
            QVERIFY2(texts.contains(lines.row(i).text(u"FATHARSTKCINS"_s)), qPrintable(texts.join(u'|')));
        QVERIFY(QFile::remove(QDir::current().filePath(u"Fatura.frf"_s)));
        preview->close();
    }
};

QTEST_MAIN(TestPrintButtons)
#include "tst_printbuttons.moc"
