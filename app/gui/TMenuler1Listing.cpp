// The main window's listing, line loading and selection marks: the window gathers its inputs, the
// plain classes of source/ do the work, and the window shows what they return.
#include "app/Listing.h"
#include "app/Session.h"
#include "app/gui/TMenuler1.h"
#include "mapping/gui/StockMappingDialog.h"
#include "source/InvoiceLines.h"
#include "source/SelectionMarks.h"
#include "widgets/BusyCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/RowSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace app::gui {

// "Bağlan" and "Yenile:".
void TMenuler1::RzToolButton1Click()
{
    if (!isVisible())
        return;
    const source::ListingRequest request{m_edit1->text(), m_edit2->text(), m_comboBox1->currentText(),
                                         m_cxCheckBox1->isChecked()};
    db::RowSet invoices;
    {
        widgets::BusyCursor busy;
        app::Listing listing(m_session.vega(), m_stockMappingDialog->lists());
        invoices = listing.list(
            request, m_session.vegaPrefixes(), [this](const QString& line) { log(line); },
            [this] {
                // The invoice statement replaces the list: should it fail, the
                // grids stay empty rather than show invoices of another query.
                m_listed = false;
                m_qBilFat->clear();
                m_qBilKal->clear();
            });
    }
    showListing(std::move(invoices));
    m_listedSeries = request.series;
    m_listedFilter = source::ListingFilter::from(request);
    // "Bağlan" stays enabled: listing again replaces the list. An empty list has nothing to transfer.
    setTransferEnabled(m_qBilFat->rowCount() > 0);
    loadFocusedLines();
    m_session.settingsFile().writeListing(request.series, m_edit3->text(), request.monthText);
}

void TMenuler1::showListing(db::RowSet invoices)
{
    m_qBilFat->setRowSet(std::move(invoices));
    m_listed = true;
    m_invoiceGrid->setCurrentSourceRow(0);
}

int TMenuler1::currentInvoiceRow() const
{
    return m_invoiceGrid->currentSourceRow();
}

void TMenuler1::loadLines(qint32 invoiceKey)
{
    if (!isVisible() || m_qBilFat->rowCount() == 0)
        return;
    widgets::BusyCursor busy;
    m_qBilKal->clear();
    m_qBilKal->setRowSet(source::InvoiceLines(m_session.vega()).load(invoiceKey, m_session.vegaPrefixes()));
}

void TMenuler1::loadFocusedLines()
{
    const int row = currentInvoiceRow();
    const db::RowSet& invoices = m_qBilFat->rowSet();
    loadLines(row < 0 || row >= invoices.rowCount() ? 0 : invoices.row(row).integer(QStringLiteral("LOGICALREF")));
}

void TMenuler1::cxGrid1DBTableView1CellClick()
{
    loadFocusedLines();
}

void TMenuler1::cxGrid1DBTableView1KeyUp()
{
    loadFocusedLines();
}

void TMenuler1::markFocusedInvoice(qint32 sendCount)
{
    widgets::BusyCursor busy;
    const int row = currentInvoiceRow();
    const source::SelectionMarks marks(m_session.vega());
    if (marks.set(m_listed ? &m_qBilFat->rowSet() : nullptr, row, sendCount, m_session.vegaPrefixes()))
        m_qBilFat->setValue(row, QStringLiteral("SENDCNT"), sendCount);
}

// "İşaretle"
void TMenuler1::TransferYapld1Click()
{
    markFocusedInvoice(source::SelectionMarks::kMarked);
}

// "Kaldır"
void TMenuler1::TransferYaplamd1Click()
{
    markFocusedInvoice(source::SelectionMarks::kUnmarked);
}

} // namespace app::gui
