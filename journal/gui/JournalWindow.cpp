/*
 * A dialog that shows the journal one month at a time. It has a combo of the months found in the
 * folder, a grid of the chosen month's runs above a grid of the focused run's invoices, a
 * document-number search and a CSV export. reload() refills the combo and reads the chosen month,
 * and monthChosen() reads that file into m_contents. showRuns() filters m_contents by the search
 * text into m_shown, and both grids and the export are built from m_shown. The invoice grid
 * follows the run grid's current row through the SIRA column, which indexes m_shown.
 */
#include "journal/gui/JournalWindow.h"

#include "journal/JournalTable.h"
#include "journal/RunJournal.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommandRow.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorHandler.h"
#include "widgets/GridExport.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace journal::gui {

using namespace Qt::StringLiterals;
using journal::JournalReader;
using journal::JournalTable;
using journal::RunJournal;

namespace {

QList<widgets::GridColumn> runColumns()
{
    // SIRA has no title; the window reads it to find the focused run in m_shown.
    return {{u"SIRA"_s, {}, -1, false},
            {u"BASLAMA"_s, u"Başlama"_s, 135},
            {u"TUR"_s, u"Tür"_s, 75},
            {u"KULLANICI"_s, u"Kullanıcı"_s, 90},
            {u"ETA"_s, u"ETA Veritabanı"_s, 120},
            {u"VEGA"_s, u"VEGA"_s, 130},
            {u"SERI"_s, u"Seri"_s, 45},
            {u"MUHASEBECI"_s, u"Mali Müşavir"_s, 110},
            {u"FATURA"_s, u"Fatura"_s, 55},
            {u"SONUC"_s, u"Sonuç"_s, 260},
            {u"SURUM"_s, u"Sürüm"_s, 50}};
}

// withRun puts the run's start and kind in front, to match the columns that
// JournalTable::allInvoices produces for the export.
QList<widgets::GridColumn> invoiceColumns(bool withRun)
{
    using Format = widgets::GridColumn::Format;
    QList<widgets::GridColumn> columns;
    if (withRun)
        columns << widgets::GridColumn{u"BASLAMA"_s, u"Çalıştırma"_s} << widgets::GridColumn{u"TUR"_s, u"Tür"_s};
    columns << widgets::GridColumn{u"ZAMAN"_s, u"Zaman"_s, 135} << widgets::GridColumn{u"BELGENO"_s, u"Belge No"_s, 120}
            << widgets::GridColumn{u"CARI"_s, u"VEGA Cari"_s, 180}
            << widgets::GridColumn{u"CARKOD"_s, u"ETA Cari Kodu"_s, 100}
            << widgets::GridColumn{u"TOPLAM"_s, u"Toplam"_s, 95, true, Format::Money}
            << widgets::GridColumn{u"SONUC"_s, u"Sonuç"_s, 150}
            << widgets::GridColumn{u"FATREFNO"_s, u"ETA Fatura No"_s, 90}
            << widgets::GridColumn{u"STKREFNO"_s, u"Stok Fişi No"_s, 85}
            << widgets::GridColumn{u"CARREFNO"_s, u"Cari Fiş No"_s, 80}
            << widgets::GridColumn{u"NEDEN"_s, u"Neden"_s, 300};
    return columns;
}

} // namespace

JournalWindow::JournalWindow(const QString& folder, QWidget* parent) : QDialog(parent), m_folder(folder)
{
    setObjectName(u"GecmisForm"_s);
    setWindowTitle(u"Aktarım Geçmişi"_s);
    resize(1150, 640);

    m_runs = new widgets::RowSetModel(runColumns(), this);
    m_runs->setObjectName(u"qCalistirmalar"_s);
    m_invoices = new widgets::RowSetModel(invoiceColumns(false), this);
    m_invoices->setObjectName(u"qGecmisFatura"_s);
    m_runGrid = new widgets::DataGrid;
    m_runGrid->setObjectName(u"GridCalistirmalar"_s);
    m_runGrid->setRowSetModel(m_runs);
    m_runGrid->setEmptyText(u"Bu ay için kayıtlı çalıştırma yok"_s);
    m_invoiceGrid = new widgets::DataGrid;
    m_invoiceGrid->setObjectName(u"GridFaturalar"_s);
    m_invoiceGrid->setRowSetModel(m_invoices);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_runGrid);
    splitter->addWidget(m_invoiceGrid);
    splitter->setSizes({220, 330});

    m_status = new QLabel;
    m_status->setObjectName(u"LabelDosya"_s);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBar());
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    // Each change of the run grid's current row refills the invoice grid from the run on that row.
    connect(m_runGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalWindow::showFocusedInvoices);
    m_runGrid->setFocus();
}

QWidget* JournalWindow::buildBar()
{
    m_month = new QComboBox;
    m_month->setObjectName(u"ComboAy"_s);
    m_month->setMinimumWidth(110);
    m_search = new QLineEdit;
    m_search->setObjectName(u"EditBelgeNo"_s);
    m_search->setPlaceholderText(u"Belge numarasında ara"_s);
    m_search->setClearButtonEnabled(true);
    QPushButton* csv = widgets::commandButton(u"BtnCsv"_s, u"&CSV'ye Aktar..."_s);
    widgets::onCommand(m_month, &QComboBox::currentIndexChanged, this, &JournalWindow::monthChosen);
    widgets::onCommand(m_search, &QLineEdit::textChanged, this, &JournalWindow::searchChanged);
    widgets::onCommand(csv, &QPushButton::clicked, this, &JournalWindow::exportRows);
    return widgets::commandRow({widgets::buddyLabel(u"&Ay:"_s, m_month), m_month,
                                widgets::buddyLabel(u"&Belge No:"_s, m_search), m_search, csv,
                                widgets::closeButton(this)});
}

void JournalWindow::reload()
{
    // Blocking the combo's signals while it is cleared and refilled means the file is read once,
    // by the explicit call below, and not once per added item.
    const QSignalBlocker blocker(m_month);
    m_month->clear();
    for (const auto& [year, month] : JournalReader::months(m_folder))
        m_month->addItem(u"%1-%2"_s.arg(year).arg(month, 2, 10, QLatin1Char('0')), RunJournal::fileName(year, month));
    monthChosen();
}

void JournalWindow::monthChosen()
{
    // m_contents is reset first, so a folder with no month leaves no runs from the month chosen
    // before.
    m_contents = {};
    if (m_month->currentIndex() >= 0) {
        widgets::BusyCursor busy;
        m_contents = JournalReader::read(QDir(m_folder).filePath(m_month->currentData().toString()));
    }
    showRuns();
}

void JournalWindow::searchChanged()
{
    showRuns();
}

void JournalWindow::showRuns()
{
    // m_shown holds only the runs and invoices that match the search, and the SIRA values built
    // below index into it.
    m_shown = JournalReader::search(m_contents.runs, m_search->text());
    // The invoice grid is emptied first, so it shows nothing stale when no run becomes current.
    m_invoices->clear();
    m_runs->setRowSet(JournalTable::runs(m_shown));
    // Making the first run current shows its invoices.
    if (m_runs->rowCount() > 0)
        m_runGrid->setCurrentSourceRow(0);
    // The current index is below zero only when the folder holds no journal month.
    QString status =
        m_month->currentIndex() < 0
            ? u"Günlük klasöründe kayıt yok: %1"_s.arg(QDir::toNativeSeparators(m_folder))
            : u"%1 çalıştırma, %2"_s.arg(m_shown.size())
                  .arg(QDir::toNativeSeparators(QDir(m_folder).filePath(m_month->currentData().toString())));
    // Lines that could not be read are reported after the file path.
    if (m_contents.unreadableLines > 0)
        status += u"; okunamayan %1 satır atlandı"_s.arg(m_contents.unreadableLines);
    m_status->setText(status);
}

void JournalWindow::showFocusedInvoices()
{
    const int row = m_runGrid->currentSourceRow();
    // A current row outside the model, including -1 for no row, empties the invoice grid.
    if (row < 0 || row >= m_runs->rowCount()) {
        m_invoices->clear();
        return;
    }
    // The grid row is mapped to its model row, whose SIRA gives the run's place in m_shown.
    m_invoices->setRowSet(JournalTable::invoices(m_shown.at(m_runs->rowSet().row(row).integer(u"SIRA"_s))));
}

// Every invoice of the runs shown, each with its run.
void JournalWindow::exportRows()
{
    widgets::RowSetModel all(invoiceColumns(true));
    all.setRowSet(JournalTable::allInvoices(m_shown));
    // The suggested file name uses the month as the combo shows it, year-month.
    widgets::exportCsv(this, all, u"gecmis-%1.csv"_s.arg(m_month->currentText()));
}

} // namespace journal::gui
