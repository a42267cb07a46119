// The main window's listing, line loading and selection marks: the window gathers its inputs, the
// plain classes of source/ do the work, and the window shows what they return.
#include "app/Listing.h"
#include "app/Session.h"
#include "app/gui/MainWindow.h"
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
void MainWindow::listInvoices()
{
    if (!isVisible())
        return;
    const source::ListingRequest request{m_countEdit->text(), m_seriesEdit->text(), m_monthBox->currentText(),
                                         m_transferCheck->isChecked()};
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
                m_invoiceModel->clear();
                m_lineModel->clear();
            });
    }
    showListing(std::move(invoices));
    m_listedSeries = request.series;
    m_listedFilter = source::ListingFilter::from(request);
    // "Bağlan" stays enabled: listing again replaces the list. An empty list has nothing to transfer.
    setTransferEnabled(m_invoiceModel->rowCount() > 0);
    loadFocusedLines();
    m_session.settingsFile().writeListing(request.series, m_accountantEdit->text(), request.monthText);
}

void MainWindow::showListing(db::RowSet invoices)
{
    m_invoiceModel->setRowSet(std::move(invoices));
    m_listed = true;
    m_invoiceGrid->setCurrentSourceRow(0);
}

int MainWindow::currentInvoiceRow() const
{
    return m_invoiceGrid->currentSourceRow();
}

void MainWindow::loadLines(qint32 invoiceKey)
{
    if (!isVisible() || m_invoiceModel->rowCount() == 0)
        return;
    widgets::BusyCursor busy;
    m_lineModel->clear();
    m_lineModel->setRowSet(source::InvoiceLines(m_session.vega()).load(invoiceKey, m_session.vegaPrefixes()));
}

void MainWindow::loadFocusedLines()
{
    const int row = currentInvoiceRow();
    const db::RowSet& invoices = m_invoiceModel->rowSet();
    loadLines(row < 0 || row >= invoices.rowCount() ? 0 : invoices.row(row).integer(QStringLiteral("LOGICALREF")));
}

void MainWindow::markFocusedInvoice(qint32 sendCount)
{
    widgets::BusyCursor busy;
    const int row = currentInvoiceRow();
    const source::SelectionMarks marks(m_session.vega());
    if (marks.set(m_listed ? &m_invoiceModel->rowSet() : nullptr, row, sendCount, m_session.vegaPrefixes()))
        m_invoiceModel->setValue(row, QStringLiteral("SENDCNT"), sendCount);
}

// "İşaretle"
void MainWindow::markTransferred()
{
    markFocusedInvoice(source::SelectionMarks::kMarked);
}

// "Kaldır"
void MainWindow::unmarkTransferred()
{
    markFocusedInvoice(source::SelectionMarks::kUnmarked);
}

} // namespace app::gui
