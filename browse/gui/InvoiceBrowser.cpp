/*
 * Implements the invoice list window. The search bar sets the criteria on m_search, and
 * showHeaders opens a paged model that reads more pages as the grid scrolls. Each change of the
 * focused header reads that invoice's lines into m_lineModel, which is never shown in a grid but
 * keeps the lines for printing. The print button passes the focused header and those lines to the
 * invoice report.
 */
#include "browse/gui/InvoiceBrowser.h"

#include "browse/ReportSources.h"
#include "report/TemplateFile.h"
#include "report/gui/PrintCommands.h"
#include "report/gui/ReportPreview.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"
#include "widgets/PagedRowSetModel.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace browse::gui {

namespace {

QList<widgets::GridColumn> invoiceColumns()
{
    using Format = widgets::GridColumn::Format;
    QList<widgets::GridColumn> columns{{QStringLiteral("FATFISTAR"), {}, 85, true, Format::Date},
                                       {QStringLiteral("FATFISEVRAKNO1"), {}, 115},
                                       {QStringLiteral("FATFISTIPI"), {}, 80},
                                       {QStringLiteral("FATFISCARKOD"), {}, 100},
                                       {QStringLiteral("FATFISCARUNVAN"), {}, 240}};
    for (const char* field : {"FATFISKDVMATRAHI", "FATFISKDVTUTARI", "FATFISARATOPLAM", "FATFISGENTOPLAM"})
        columns.append({QString::fromLatin1(field), {}, 135, true, Format::Money});
    return columns;
}

} // namespace

InvoiceBrowser::InvoiceBrowser(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("FatList1"), QStringLiteral("Fatura Listesi"), QSize(1180, 560), parent),
      m_search(eta)
{
    QToolButton* print = addCloseBar(true);
    // addCloseBar leaves the print button disabled; this window enables it.
    print->setEnabled(true);
    widgets::onCommand(print, &QToolButton::clicked, this, &InvoiceBrowser::printInvoice);
    QToolBar* bar = addBar(QStringLiteral("ToolBar2"));
    m_codeEdit = addSearchBox(bar, QStringLiteral("EditKod"), 140);
    m_codeEdit->setPlaceholderText(QStringLiteral("Cari kod"));
    m_combinator = addDropDown(bar, QStringLiteral("ComboBaglac"), {QStringLiteral("Ve"), QStringLiteral("Veya")},
                               QStringLiteral("Ve"));
    m_titleEdit = addSearchBox(bar, QStringLiteral("EditUnvan"), 260);
    m_titleEdit->setPlaceholderText(QStringLiteral("Cari ünvan"));
    setFirstFocus(m_titleEdit);
    QToolButton* search = addButton(bar, QStringLiteral("BtnAra"), QStringLiteral(">"));
    search->setToolTip(QStringLiteral("Ara"));
    widgets::onCommand(search, &QToolButton::clicked, this, &InvoiceBrowser::search);
    widgets::onCommand(m_codeEdit, &QLineEdit::returnPressed, this, &InvoiceBrowser::search);
    // A search runs on ">" or on Enter in either box, not on every keystroke.
    widgets::onCommand(m_titleEdit, &QLineEdit::returnPressed, this, &InvoiceBrowser::search);

    m_invoiceModel = new widgets::PagedRowSetModel(invoiceColumns(), this);
    m_invoiceModel->setObjectName(QStringLiteral("qFatFis1"));
    connect(m_invoiceModel, &widgets::PagedRowSetModel::fetchFailed, this,
            [this](const QString& message) { widgets::ErrorHandler::show(this, message); });
    // Inserted rows update the count, so it grows as pages arrive.
    connect(m_invoiceModel, &QAbstractItemModel::rowsInserted, this, &InvoiceBrowser::showCount);
    // The line model has no columns of its own; it only holds rows to be printed.
    m_lineModel = new widgets::RowSetModel({}, this);
    m_lineModel->setObjectName(QStringLiteral("qFatHar1"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_invoiceModel);
    setCentralWidget(m_grid);
    // Moving the focus reads the newly focused invoice's lines.
    widgets::onCommand(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       &InvoiceBrowser::showFocusedInvoiceLines);
    addInertMenus(
        {QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Sorgu"), QStringLiteral("Hareketler")});
}

// Reopening runs the last criteria again without reading the search boxes.
void InvoiceBrowser::reopen()
{
    showHeaders();
}

void InvoiceBrowser::search()
{
    // The drop-down's text is turned into the combinator used for the search.
    m_search.setCriteria(m_codeEdit->text(), browse::sql::combinatorFromText(m_combinator->currentText()),
                         m_titleEdit->text());
    showHeaders();
}

void InvoiceBrowser::showHeaders()
{
    const widgets::BusyCursor busy;
    // The old lines are cleared before the headers change, so they never stay paired with a
    // different invoice.
    m_lineModel->clear();
    try {
        m_invoiceModel->open([this](int offset, int count) { return m_search.page(offset, count); });
    } catch (...) {
        // The count is still updated when the read fails, and the error is then rethrown.
        showCount();
        throw;
    }
    if (m_invoiceModel->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    showCount();
}

// A "+" while further rows wait to be read as the grid scrolls.
void InvoiceBrowser::showCount()
{
    // 50 rows with more to read show "50+ fatura"; 37 rows with nothing left show "37 fatura".
    const QString more = m_invoiceModel->canFetchMore() ? QStringLiteral("+") : QString();
    statusPane()->setText(QStringLiteral("%1%2 fatura").arg(m_invoiceModel->rowCount()).arg(more));
}

void InvoiceBrowser::showFocusedInvoiceLines()
{
    const widgets::BusyCursor busy;
    m_lineModel->clear();
    const int row = m_grid->currentSourceRow();
    // When no header is focused, the line model stays empty.
    if (row < 0 || row >= m_invoiceModel->rowCount())
        return;
    // The lines are read by the focused header's FATFISREFNO.
    m_lineModel->setRowSet(m_search.lines(m_invoiceModel->rowSet().row(row).integer(QStringLiteral("FATFISREFNO"))));
}

void InvoiceBrowser::printInvoice()
{
    const int row = m_grid->currentSourceRow();
    if (row < 0) {
        widgets::MessageBox::information(this, QStringLiteral("Yazdırılacak fatura seçili değil."));
        return;
    }
    // The template is loaded from its file on every print, so changes to the file apply at the
    // next print.
    const report::ReportTemplate invoice = report::TemplateFile::load(report::gui::invoiceTemplatePath());
    const db::RowSet& headers = m_invoiceModel->rowSet();
    // m_lineModel follows the focused row, so the lines printed are those of the header at row;
    // sources::invoice puts them in line order.
    report::gui::ReportPreview::showReport(this, invoice, browse::sources::invoice(headers, row, m_lineModel->rowSet()),
                                           browse::sources::invoiceTitle(headers, row));
}

} // namespace browse::gui
