/*
 * A dialog that shows a transfer preview before anything is written: a summary label, an invoice
 * grid, and under it a line grid for the focused invoice, split vertically. setResult keeps the
 * result, writes the counts into the summary and fills the invoice grid through
 * PreviewTable::invoices, filtered by the problems-only box. Making the first row current fires
 * the currentRowChanged connection, which maps the grid row back to its invoice and fills the line
 * grid through PreviewTable::lines. Copy and CSV export work on the invoice grid only. The start
 * button just accepts the dialog.
 */
#include "transfer/gui/TransferPreviewWindow.h"

#include "transfer/PreviewTable.h"
#include "widgets/CommandRow.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/GridExport.h"
#include "widgets/RowSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace transfer::gui {

using namespace Qt::StringLiterals;

namespace {

QList<widgets::GridColumn> invoiceColumns()
{
    using Format = widgets::GridColumn::Format;
    // SIRA has no header and holds the invoice's index in m_result.invoices. showFocusedLines
    // reads it because the problems-only filter makes grid rows differ from invoice indices.
    return {{u"SIRA"_s, {}, -1, false},
            {u"BELGENO"_s, u"Belge No"_s, 130},
            {u"TARIH"_s, u"Tarih"_s, 80, true, Format::Date},
            {u"CARI"_s, u"VEGA Cari"_s, 190},
            {u"SONUC"_s, u"Sonuç"_s, 150},
            {u"NEDEN"_s, u"Neden"_s, 260},
            {u"CARKOD"_s, u"ETA Cari Kodu"_s, 100},
            {u"CARUNVAN"_s, u"ETA Cari Ünvanı"_s, 190},
            {u"NETTOTAL"_s, u"Net Tutar"_s, 95, true, Format::Money},
            {u"TOTALVAT"_s, u"KDV"_s, 85, true, Format::Money},
            {u"GROSSTOTAL"_s, u"Toplam"_s, 95, true, Format::Money},
            {u"FATREFNO"_s, u"Fatura No (geçici)"_s, 110}};
}

QList<widgets::GridColumn> lineColumns()
{
    using Format = widgets::GridColumn::Format;
    QList<widgets::GridColumn> columns{{u"STOKKODU"_s, u"VEGA Stok Kodu"_s, 110},
                                       {u"KARTKOD"_s, u"ETA Kartı"_s, 110},
                                       {u"KARTCINSI"_s, u"Cinsi"_s, 190},
                                       {u"TUR"_s, u"Tür"_s, 55},
                                       {u"MIKTAR"_s, u"Miktar"_s, 70},
                                       {u"BIRIM"_s, u"Birim"_s, 55},
                                       {u"FIYAT"_s, u"Birim Fiyat"_s, 90, true, Format::Money}};
    // Four discount columns, ISK1 to ISK4, headed "İskonto 1" to "İskonto 4", placed between the
    // unit price and the VAT columns.
    for (int i = 1; i <= 4; ++i)
        columns.append({u"ISK%1"_s.arg(i), u"İskonto %1"_s.arg(i), 75, true, Format::Money});
    columns.append({{u"KDV"_s, u"KDV %"_s, 50},
                    {u"KDVTUTAR"_s, u"KDV Tutarı"_s, 85, true, Format::Money},
                    {u"MUHKOD"_s, u"Muhasebe Kodu"_s, 110},
                    {u"HAREKET"_s, u"Stok Hareketi"_s, 85}});
    return columns;
}

} // namespace

TransferPreviewWindow::TransferPreviewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"OnizlemeForm"_s);
    setWindowTitle(u"Aktarım Önizlemesi"_s);
    resize(1200, 680);

    // The label is created without a parent; adding it to the layout gives it the dialog as
    // parent.
    m_summary = new QLabel;
    m_summary->setObjectName(u"LabelOzet"_s);
    m_summary->setWordWrap(true);
    m_invoices = new widgets::RowSetModel(invoiceColumns(), this);
    m_invoices->setObjectName(u"qOnizleme"_s);
    m_lines = new widgets::RowSetModel(lineColumns(), this);
    m_lines->setObjectName(u"qOnizlemeSatir"_s);
    m_invoiceGrid = new widgets::DataGrid;
    m_invoiceGrid->setObjectName(u"GridFaturalar"_s);
    m_invoiceGrid->setRowSetModel(m_invoices);
    m_invoiceGrid->setEmptyText(u"Gösterilecek fatura yok"_s);
    m_lineGrid = new widgets::DataGrid;
    m_lineGrid->setObjectName(u"GridSatirlar"_s);
    m_lineGrid->setRowSetModel(m_lines);
    m_lineGrid->setEmptyText(u"Bu fatura için satır hesaplanmadı"_s);

    // Neither grid can be dragged down to zero height; they start at a 380 to 220 split.
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_invoiceGrid);
    splitter->addWidget(m_lineGrid);
    splitter->setSizes({380, 220});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    layout->addWidget(buildButtons());

    // Every change of the current invoice row refills the line grid, including the row 0 that
    // showInvoices makes current.
    connect(m_invoiceGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TransferPreviewWindow::showFocusedLines);
    m_invoiceGrid->setFocus();
}

QWidget* TransferPreviewWindow::buildButtons()
{
    m_problemsOnly = new QCheckBox(u"&Yalnızca sorunlu faturalar"_s);
    m_problemsOnly->setObjectName(u"CheckSorunlu"_s);
    QPushButton* copy = widgets::commandButton(u"BtnKopyala"_s, u"&Kopyala"_s);
    QPushButton* csv = widgets::commandButton(u"BtnCsv"_s, u"&CSV'ye Aktar..."_s);
    QPushButton* start = widgets::commandButton(u"BtnAktar"_s, u"&Aktarımı Başlat"_s);
    // Toggling the box rebuilds the invoice list with or without the filter.
    widgets::onCommand(m_problemsOnly, &QCheckBox::toggled, this, &TransferPreviewWindow::problemsOnlyToggled);
    widgets::onCommand(copy, &QPushButton::clicked, this, &TransferPreviewWindow::copyRows);
    widgets::onCommand(csv, &QPushButton::clicked, this, &TransferPreviewWindow::exportRows);
    widgets::onCommand(start, &QPushButton::clicked, this, &TransferPreviewWindow::startRun);
    return widgets::commandRow({m_problemsOnly, nullptr, copy, csv, start, widgets::closeButton(this)});
}

void TransferPreviewWindow::setResult(transfer::PreviewResult result)
{
    // The counts cover the whole result, not the filtered view. For example, 10 invoices with 2
    // problems and 3 warnings read "10 fatura incelendi: 8 fatura aktarılacak (3 fatura uyarılı),
    // 2 fatura aktarılmayacak".
    m_result = std::move(result);
    const int problems = m_result.problemCount();
    const int warnings = m_result.warningCount();
    const QString warned = warnings > 0 ? u" (%1 fatura uyarılı)"_s.arg(warnings) : QString();
    m_summary->setText(
        u"%1 fatura incelendi: %2 fatura aktarılacak%3, %4 fatura aktarılmayacak. Hiçbir veritabanına "
        u"yazılmadı; fatura numaraları geçicidir, aktarım sırasında yeniden alınır."_s.arg(m_result.invoices.size())
            .arg(m_result.invoices.size() - problems)
            .arg(warned)
            .arg(problems));
    showInvoices();
}

void TransferPreviewWindow::showInvoices()
{
    // The lines are cleared first, so an empty new list leaves no lines of the previous invoice;
    // otherwise selecting row 0 refills them.
    m_lines->clear();
    m_invoices->setRowSet(transfer::PreviewTable::invoices(m_result, m_problemsOnly->isChecked()));
    if (m_invoices->rowCount() > 0)
        m_invoiceGrid->setCurrentSourceRow(0);
}

void TransferPreviewWindow::showFocusedLines()
{
    const int row = m_invoiceGrid->currentSourceRow();
    // With no current row, for example after the list became empty, the line grid is emptied.
    if (row < 0 || row >= m_invoices->rowCount()) {
        m_lines->clear();
        return;
    }
    // The index comes from SIRA, not from the row number, so the right invoice is used while rows
    // are filtered out.
    const int index = m_invoices->rowSet().row(row).integer(u"SIRA"_s);
    m_lines->setRowSet(transfer::PreviewTable::lines(m_result.invoices.at(index)));
}

void TransferPreviewWindow::problemsOnlyToggled()
{
    showInvoices();
}

// The selected invoices, or all shown where none is selected.
void TransferPreviewWindow::copyRows()
{
    // With nothing selected, every shown row is selected so that the copy covers the whole visible
    // list.
    if (!m_invoiceGrid->selectionModel()->hasSelection())
        m_invoiceGrid->selectAll();
    QApplication::clipboard()->setText(m_invoiceGrid->selectionText());
}

void TransferPreviewWindow::exportRows()
{
    // Exports the invoice model as shown, so with the filter on only the problem invoices are
    // written; the offered file name is onizleme.csv.
    widgets::exportCsv(this, *m_invoices, u"onizleme.csv"_s);
}

void TransferPreviewWindow::startRun()
{
    // No transfer starts here; the dialog only closes as accepted.
    accept();
}

} // namespace transfer::gui
