/*
 * Builds the invoice list window: a customer code and a title joined by Ve or Veya become the
 * InvoiceSearch criteria. Invoice headers are read into a paged model as the grid scrolls, and
 * each focus change loads the focused invoice's lines into m_qFatHar1. Printing combines the
 * focused header row with those lines using the invoice template. The status pane counts the
 * loaded headers and adds "+" while more remain. reopen() repeats the headers query with the
 * criteria already set.
 */
#include "browse/gui/TFatList1.h"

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

QList<widgets::ColumnSpec> invoiceColumns()
{
    using Format = widgets::ColumnSpec::Format;
    // Five identifying columns, then four money columns of width 135 added by the loop below.
    QList<widgets::ColumnSpec> columns{{QStringLiteral("FATFISTAR"), {}, 85, true, Format::Date},
                                       {QStringLiteral("FATFISEVRAKNO1"), {}, 115},
                                       {QStringLiteral("FATFISTIPI"), {}, 80},
                                       {QStringLiteral("FATFISCARKOD"), {}, 100},
                                       {QStringLiteral("FATFISCARUNVAN"), {}, 240}};
    for (const char* field : {"FATFISKDVMATRAHI", "FATFISKDVTUTARI", "FATFISARATOPLAM", "FATFISGENTOPLAM"})
        columns.append({QString::fromLatin1(field), {}, 135, true, Format::Money});
    return columns;
}

} // namespace

TFatList1::TFatList1(db::Connection& eta, QWidget* parent)
    : BrowserWindow(QStringLiteral("FatList1"), QStringLiteral("Fatura Listesi"), QSize(1180, 560), parent),
      m_search(eta)
{
    QToolButton* print = addCloseBar(true);
    print->setEnabled(true);
    widgets::onCommand(print, &QToolButton::clicked, this, &TFatList1::BtnYazdirClick);
    QToolBar* bar = addBar(QStringLiteral("ToolBar2"));
    m_editKod = addSearchBox(bar, QStringLiteral("EditKod"), 140);
    m_editKod->setPlaceholderText(QStringLiteral("Cari kod"));
    // Defaults to "Ve", so by default an invoice must match both the code and the title.
    m_combinator = addDropDown(bar, QStringLiteral("ComboBaglac"), {QStringLiteral("Ve"), QStringLiteral("Veya")},
                               QStringLiteral("Ve"));
    m_editUnvan = addSearchBox(bar, QStringLiteral("EditUnvan"), 260);
    m_editUnvan->setPlaceholderText(QStringLiteral("Cari ünvan"));
    setFirstFocus(m_editUnvan);
    QToolButton* search = addButton(bar, QStringLiteral("BtnAra"), QStringLiteral(">"));
    search->setToolTip(QStringLiteral("Ara"));
    widgets::onCommand(search, &QToolButton::clicked, this, &TFatList1::BtnAraClick);
    widgets::onCommand(m_editKod, &QLineEdit::returnPressed, this, &TFatList1::BtnAraClick);
    widgets::onCommand(m_editUnvan, &QLineEdit::returnPressed, this, &TFatList1::BtnAraClick);

    m_qFatFis1 = new widgets::PagedRowSetModel(invoiceColumns(), this);
    m_qFatFis1->setObjectName(QStringLiteral("qFatFis1"));
    connect(m_qFatFis1, &widgets::PagedRowSetModel::fetchFailed, this,
            [this](const QString& message) { widgets::ErrorHandler::show(this, message); });
    // Each page appended while scrolling updates the count in the status pane.
    connect(m_qFatFis1, &QAbstractItemModel::rowsInserted, this, &TFatList1::showCount);
    // This model is not placed in a grid in this window. Its rows are the lines that printing
    // reads.
    m_qFatHar1 = new widgets::RowSetModel({}, this);
    m_qFatHar1->setObjectName(QStringLiteral("qFatHar1"));
    m_grid = makeGrid(QStringLiteral("cxGrid1DBTableView1"), m_qFatFis1);
    setCentralWidget(m_grid);
    widgets::onCommand(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       &TFatList1::cxGrid1RowChanged);
    addInertMenus(
        {QStringLiteral("Görünüm"), QStringLiteral("Sahalar"), QStringLiteral("Sorgu"), QStringLiteral("Hareketler")});
}

// Runs the headers query again with whatever criteria m_search holds now.
void TFatList1::reopen()
{
    showHeaders();
}

// Stores the code, combinator and title, then reads the first page of headers.
void TFatList1::BtnAraClick()
{
    m_search.setCriteria(m_editKod->text(), browse::sql::combinatorFromText(m_combinator->currentText()),
                         m_editUnvan->text());
    showHeaders();
}

// Clears the lines first, so lines from the previous result cannot be printed with a new header.
void TFatList1::showHeaders()
{
    const widgets::BusyCursor busy;
    m_qFatHar1->clear();
    try {
        m_qFatFis1->open([this](int offset, int count) { return m_search.page(offset, count); });
    } catch (...) {
        showCount();
        throw;
    }
    // Focusing row 0 triggers cxGrid1RowChanged, which loads that invoice's lines.
    if (m_qFatFis1->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    showCount();
}

// A "+" while further rows wait to be read as the grid scrolls.
void TFatList1::showCount()
{
    // For example, 50 loaded rows with more still unread gives "50+ fatura", and all 12 read gives
    // "12 fatura".
    const QString more = m_qFatFis1->canFetchMore() ? QStringLiteral("+") : QString();
    statusPane()->setText(QStringLiteral("%1%2 fatura").arg(m_qFatFis1->rowCount()).arg(more));
}

// Clears the lines, then loads them by the header's FATFISREFNO. A missing or out-of-range row
// leaves the lines empty.
void TFatList1::cxGrid1RowChanged()
{
    const widgets::BusyCursor busy;
    m_qFatHar1->clear();
    const int row = m_grid->currentSourceRow();
    if (row < 0 || row >= m_qFatFis1->rowCount())
        return;
    m_qFatHar1->setRowSet(m_search.lines(m_qFatFis1->rowSet().row(row).integer(QStringLiteral("FATFISREFNO"))));
}

// Only a negative row is refused. The template is loaded again on each print, and the lines come
// from m_qFatHar1, which the last focus change filled.
void TFatList1::BtnYazdirClick()
{
    const int row = m_grid->currentSourceRow();
    if (row < 0) {
        widgets::MessageBox::information(this, QStringLiteral("Yazdırılacak fatura seçili değil."));
        return;
    }
    const report::ReportTemplate invoice = report::TemplateFile::load(report::gui::invoiceTemplatePath());
    const db::RowSet& headers = m_qFatFis1->rowSet();
    report::gui::ReportPreview::showReport(this, invoice, browse::sources::invoice(headers, row, m_qFatHar1->rowSet()),
                                           browse::sources::invoiceTitle(headers, row));
}

} // namespace browse::gui
