/*
 * Lays a template out with its data into a ReportDocument of pages and shows it in a
 * QPrintPreviewWidget, which calls paintPreview to draw those pages. From the toolbar the document
 * can be printed, written as PDF or PNG, searched, zoomed and paged, and a different template can
 * be loaded or the current one saved. layOut is the one place that remakes the document; it also
 * clears the search state, because matches are page and item indices into that document. The
 * preview printer and the real print printer both take their page size from the first page of the
 * document.
 */
#include "report/gui/ReportPreview.h"

#include "report/ReportError.h"
#include "report/ReportExport.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/TemplateFile.h"
#include "widgets/BusyCursor.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace report::gui {

namespace {

void usePageOf(QPrinter& printer, const ReportDocument& document)
{
    // Full page with zero margins, so millimetre positions on the page map straight onto paper.
    printer.setFullPage(true);
    // The page size is that of the first page, matched exactly; an empty document keeps the
    // printer's own size.
    if (!document.pages.isEmpty()) {
        printer.setPageSize(QPageSize(document.pages.first().sizeMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch));
    }
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(document.title);
}

} // namespace

QString ReportPreview::templateFilter()
{
    return u"Frf (*.frf)"_s;
}

ReportPreview* ReportPreview::showReport(QWidget* parent, const ReportTemplate& report, ReportData sources,
                                         const QString& title)
{
    // The window is created before laying out so a layout error can delete it and pass the error
    // on before it is ever shown.
    auto* preview = new ReportPreview(parent, report, std::move(sources), title);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    try {
        preview->layOut();
    } catch (...) {
        delete preview;
        throw;
    }
    preview->show();
    // fitInView is called after show, when the widget has its real size to fit into.
    preview->m_preview->fitInView();
    return preview;
}

ReportPreview::ReportPreview(QWidget* parent, ReportTemplate report, ReportData sources, QString title)
    : QMainWindow(parent, Qt::Window), m_template(std::move(report)), m_data(std::move(sources)),
      m_title(std::move(title))
{
    setObjectName(u"ReportPreview"_s);
    resize(900, 760);
    // Screen resolution is enough for the preview; print uses a separate high-resolution printer.
    m_previewPrinter = new QPrinter(QPrinter::ScreenResolution);
    m_preview = new QPrintPreviewWidget(m_previewPrinter, this);
    m_preview->setObjectName(u"previewWidget"_s);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    setCentralWidget(m_preview);
    // The preview widget asks for pages through paintRequested whenever updatePreview is called,
    // and reports page changes through previewChanged.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    buildToolBar();
    statusBar()->setObjectName(u"statusBar"_s);
}

ReportPreview::~ReportPreview()
{
    // The preview widget draws on the printer: it goes first.
    delete m_preview;
    delete m_previewPrinter;
}

QAction* ReportPreview::addAction(QToolBar* bar, const QString& name, const QString& text, const QKeySequence& shortcut,
                                  void (ReportPreview::*handler)())
{
    auto* action = bar->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Only commands with a shortcut get it named in their tool tip.
    if (!shortcut.isEmpty())
        action->setToolTip(u"%1 (%2)"_s.arg(text, shortcut.toString(QKeySequence::NativeText)));
    widgets::onCommand(action, &QAction::triggered, this, handler);
    return action;
}

void ReportPreview::buildToolBar()
{
    auto* bar = new QToolBar(u"Önizleme"_s, this);
    bar->setObjectName(u"previewToolBar"_s);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(bar);
    addAction(bar, u"actLoad"_s, u"Yükle"_s, QKeySequence::Open, &ReportPreview::loadTemplate);
    addAction(bar, u"actSave"_s, u"Kaydet"_s, QKeySequence::Save, &ReportPreview::saveTemplate);
    addAction(bar, u"actPrint"_s, u"Yazdır"_s, QKeySequence::Print, &ReportPreview::print);
    addAction(bar, u"actPdf"_s, u"PDF"_s, QKeySequence(u"Ctrl+E"_s), &ReportPreview::exportPdf);
    addAction(bar, u"actPng"_s, u"PNG"_s, QKeySequence(u"Ctrl+Shift+E"_s), &ReportPreview::exportPng);
    bar->addSeparator();
    addAction(bar, u"actPreviousPage"_s, u"◀ Önceki"_s, QKeySequence::MoveToPreviousPage, &ReportPreview::previousPage);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(u"pageLabel"_s);
    m_pageLabel->setMargin(6);
    bar->addWidget(m_pageLabel);
    addAction(bar, u"actNextPage"_s, u"Sonraki ▶"_s, QKeySequence::MoveToNextPage, &ReportPreview::nextPage);
    bar->addSeparator();
    addAction(bar, u"actZoomIn"_s, u"Yakınlaştır"_s, QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    addAction(bar, u"actZoomOut"_s, u"Uzaklaştır"_s, QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    addAction(bar, u"actWholePage"_s, u"Tam Sayfa"_s, QKeySequence(u"Ctrl+0"_s), &ReportPreview::wholePage);
    addAction(bar, u"actPageWidth"_s, u"Sayfa Genişliği"_s, QKeySequence(u"Ctrl+1"_s), &ReportPreview::pageWidth);
    bar->addSeparator();
    m_findText = new QLineEdit(bar);
    m_findText->setObjectName(u"findText"_s);
    m_findText->setPlaceholderText(u"Aranacak metin"_s);
    m_findText->setClearButtonEnabled(true);
    m_findText->setMaximumWidth(200);
    bar->addWidget(m_findText);
    widgets::onCommand(m_findText, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    addAction(bar, u"actFind"_s, u"Bul"_s, QKeySequence::FindNext, &ReportPreview::findNext);
    // Ctrl+F only moves the focus to the search field and selects its text; the search itself runs
    // on Enter or F3.
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, m_findText, [this] {
        m_findText->setFocus();
        m_findText->selectAll();
    });
    // The base QMainWindow::addAction is named here because this class has its own addAction;
    // adding the action to the window makes its shortcut work without a toolbar button.
    QMainWindow::addAction(focusFind);
    bar->addSeparator();
    addAction(bar, u"actHelp"_s, u"Yardım"_s, QKeySequence::HelpContents, &ReportPreview::showHelp);
    addAction(bar, u"actClose"_s, u"Kapat"_s, QKeySequence(Qt::Key_Escape), &ReportPreview::closePreview);
}

void ReportPreview::layOut()
{
    const widgets::BusyCursor busy;
    // Layout gets the current time and the title; a template that does not fit the data throws and
    // leaves the previous document untouched.
    m_document = ReportLayout::run(m_template, m_data, {QDateTime::currentDateTime(), m_title});
    setWindowTitle(u"Önizleme - %1"_s.arg(m_document.title.isEmpty() ? u"Rapor"_s : m_document.title));
    // Old matches are dropped because their page and item indices belong to the previous document;
    // clearing m_searched makes the next findNext search again.
    m_matches.clear();
    m_currentMatch = -1;
    m_searched.clear();
    usePageOf(*m_previewPrinter, m_document);
    m_preview->updatePreview();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreview::paintPreview(QPrinter* printer)
{
    QPainter painter(printer);
    // Device dots per millimetre: at 96 dpi that is 96 / 25.4, about 3.78.
    const double dotsPerMm = printer->resolution() / ReportExport::kMmPerInch;
    for (qsizetype p = 0; p < m_document.pages.size(); ++p) {
        // Each page but the first starts with newPage, so no blank sheet comes first.
        if (p > 0)
            printer->newPage();
        painter.save();
        ReportPainter::useMillimetres(painter, dotsPerMm);
        for (qsizetype m = 0; m < m_matches.size(); ++m) {
            if (m_matches.at(m).first != p)
                continue;
            // The current match is drawn orange and the others pale yellow, under the page content
            // so the text stays readable.
            const QColor colour = m == m_currentMatch ? QColor(255, 170, 0) : QColor(255, 240, 120);
            painter.fillRect(m_document.pages.at(p).items.at(m_matches.at(m).second).rectMm, colour);
        }
        ReportPainter::paintPage(painter, m_document.pages.at(p));
        painter.restore();
    }
}

void ReportPreview::updatePageLabel()
{
    // QPrintPreviewWidget counts pages from 1, as the label shows them.
    m_pageLabel->setText(u"Sayfa %1 / %2"_s.arg(m_preview->currentPage()).arg(m_document.pages.size()));
}

void ReportPreview::nextPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() + 1);
    updatePageLabel();
}

void ReportPreview::previousPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() - 1);
    updatePageLabel();
}

void ReportPreview::zoomIn()
{
    m_preview->zoomIn();
}

void ReportPreview::zoomOut()
{
    m_preview->zoomOut();
}

void ReportPreview::wholePage()
{
    m_preview->fitInView();
}

void ReportPreview::pageWidth()
{
    // Keeps the top of the page in view rather than its middle.
    const int page = m_preview->currentPage();
    m_preview->fitToWidth();
    m_preview->setCurrentPage(page);
}

void ReportPreview::closePreview()
{
    close();
}

void ReportPreview::loadTemplate()
{
    const QString path =
        widgets::MessageBox::openFileName(this, u"Şablon Yükle"_s, QDir::currentPath(), templateFilter());
    if (path.isEmpty())
        return;
    // A file that fails to load throws here, before the current template is touched.
    ReportTemplate loaded = TemplateFile::load(path);
    std::swap(m_template, loaded);
    try {
        layOut();
    } catch (...) {
        // The new template does not fit the data: the pages shown stay those of the old one.
        std::swap(m_template, loaded);
        layOut();
        throw;
    }
}

void ReportPreview::saveTemplate()
{
    const QString path =
        widgets::MessageBox::saveFileName(this, u"Şablonu Kaydet"_s, QDir::currentPath(), templateFilter(), u"frf"_s);
    if (path.isEmpty())
        return;
    // What is saved is the template in the preview, which may be one loaded with Yükle rather than
    // the one it was opened with.
    TemplateFile::save(m_template, path);
    statusBar()->showMessage(u"Şablon kaydedildi: %1"_s.arg(QDir::toNativeSeparators(path)));
}

void ReportPreview::printDocument(const ReportDocument& document, QPrinter& printer)
{
    int first = 0;
    int last = int(document.pages.size()) - 1;
    // The dialog's pages count from 1 and a from page of 0 means all pages; a range 2 to 5 on a
    // 4-page document prints indices 1 to 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = qMin(last, printer.toPage() - 1);
    }
    // Where the printer cannot make copies itself, each copy is sent whole, pages in order.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    // A printer that cannot be opened is reported as ReportError naming the printer.
    if (!painter.begin(&printer))
        throw ReportError(u"Yazıcıya yazdırılamadı: %1"_s.arg(printer.printerName()));
    const double dotsPerMm = printer.resolution() / ReportExport::kMmPerInch;
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = first; p <= last; ++p) {
            // Only sheets after the very first get newPage, across copies as well, so no blank
            // sheet is printed.
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            painter.save();
            ReportPainter::useMillimetres(painter, dotsPerMm);
            ReportPainter::paintPage(painter, document.pages.at(p));
            painter.restore();
        }
    }
    painter.end();
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    usePageOf(printer, m_document);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Yazdır"_s);
    // Page numbers offered in the dialog run from 1 to the document's page count; printing only
    // the current page is not offered.
    dialog.setMinMax(1, int(m_document.pages.size()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const widgets::BusyCursor busy;
    printDocument(m_document, printer);
}

QString ReportPreview::suggestedFileName(const QString& suffix) const
{
    QString name = m_document.title.isEmpty() ? u"Rapor"_s : m_document.title;
    // Characters that file names may not contain become underscores: a title A/B gives A_B.pdf in
    // the working folder.
    static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|]"_s);
    name.replace(unsafe, u"_"_s);
    return QDir::current().filePath(name + u'.' + suffix);
}

void ReportPreview::exportPdf()
{
    const QString path = widgets::MessageBox::saveFileName(this, u"PDF Olarak Kaydet"_s, suggestedFileName(u"pdf"_s),
                                                           u"PDF (*.pdf)"_s, u"pdf"_s);
    if (path.isEmpty())
        return;
    const widgets::BusyCursor busy;
    ReportExport::writePdf(m_document, path);
    statusBar()->showMessage(u"PDF kaydedildi: %1"_s.arg(QDir::toNativeSeparators(path)));
}

void ReportPreview::exportPng()
{
    const QString path = widgets::MessageBox::saveFileName(this, u"PNG Olarak Kaydet (sayfa başına bir resim)"_s,
                                                           suggestedFileName(u"png"_s), u"PNG (*.png)"_s, u"png"_s);
    if (path.isEmpty())
        return;
    const widgets::BusyCursor busy;
    // writePng writes one file per page and returns their paths; the message shows the count and
    // the first path, with an ellipsis when there are more.
    const QStringList files = ReportExport::writePng(m_document, path);
    statusBar()->showMessage(
        u"%1 resim kaydedildi: %2"_s.arg(files.size())
            .arg(QDir::toNativeSeparators(files.value(0)) + (files.size() > 1 ? u" ..."_s : QString())));
}

void ReportPreview::findAll(const QString& text)
{
    m_searched = text;
    m_matches.clear();
    m_currentMatch = -1;
    // Both sides are upper-cased under Turkish rules, making the search case-insensitive for
    // dotted and dotless i as well.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toUpper(text);
    for (qsizetype p = 0; p < m_document.pages.size(); ++p) {
        const QList<PageItem>& items = m_document.pages.at(p).items;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Barcode items are skipped; each other item whose text contains the words is one
            // match as a page and item index pair.
            if (items.at(i).kind != ObjectKind::Barcode && turkish.toUpper(items.at(i).text).contains(wanted))
                m_matches.append({int(p), int(i)});
        }
    }
}

void ReportPreview::findNext()
{
    const QString text = m_findText->text().trimmed();
    if (text.isEmpty())
        return;
    // The same text as last time keeps the matches and steps on; a new text searches the whole
    // document again.
    if (text != m_searched)
        findAll(text);
    if (m_matches.isEmpty()) {
        statusBar()->showMessage(u"'%1' bulunamadı."_s.arg(text));
        // The preview is repainted so highlights of an earlier search disappear.
        m_preview->updatePreview();
        return;
    }
    // Matches are cycled: with 3 matches, after the third comes the first again, since (2 + 1) % 3
    // is 0.
    m_currentMatch = (m_currentMatch + 1) % int(m_matches.size());
    statusBar()->showMessage(u"'%1': %2 / %3 bulundu."_s.arg(text).arg(m_currentMatch + 1).arg(m_matches.size()));
    m_preview->updatePreview();
    // The match's page index counts from 0, the preview's pages from 1.
    m_preview->setCurrentPage(m_matches.at(m_currentMatch).first + 1);
    updatePageLabel();
}

void ReportPreview::showHelp()
{
    // These shortcuts are the ones set in buildToolBar; changing one there means changing its line
    // here.
    widgets::MessageBox::information(
        this,
        u"Önizlemede:\n"
        u"  Sonraki / önceki sayfa: Page Down / Page Up\n"
        u"  Yakınlaştır / uzaklaştır: Ctrl++ / Ctrl+-\n"
        u"  Tam sayfa: Ctrl+0, sayfa genişliği: Ctrl+1\n"
        u"  Bul: Ctrl+F, metni yazıp Enter; sonraki: F3\n"
        u"  Yazdır: Ctrl+P (sayfa aralığı ve kopya sayısı yazdırma penceresinde)\n"
        u"  PDF olarak kaydet: Ctrl+E, PNG olarak (sayfa başına bir resim, 300 dpi): Ctrl+Shift+E\n"
        u"  Başka bir şablon yükle: Ctrl+O, şablonu kaydet: Ctrl+S\n"
        u"  Kapat: Esc"_s,
        u"Yardım"_s);
}

} // namespace report::gui
