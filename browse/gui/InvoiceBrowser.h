#pragma once

#include "browse/InvoiceSearch.h"
#include "browse/gui/BrowserWindow.h"
#include "widgets/PagedRowSetModel.h"

class QComboBox;
class QLineEdit;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace browse::gui {

// The invoice browser: ETA invoices, the newest or found by customer code and title, with the
// lines of the focused one (which printing reads).
class InvoiceBrowser : public BrowserWindow
{
    Q_OBJECT

public:
    explicit InvoiceBrowser(db::Connection& eta, QWidget* parent = nullptr);

    widgets::PagedRowSetModel* invoiceModel() const { return m_invoiceModel; }
    widgets::RowSetModel* lineModel() const { return m_lineModel; }

    // Runs the current statement again: the newest invoices the first time, then the last search.
    void reopen();

public slots:
    void search();
    // Loads the lines of the focused invoice.
    void showFocusedInvoiceLines();
    // The focused invoice with its lines, through "Fatura.frf" in the working folder.
    void printInvoice();

private:
    // Opens the headers of the current statement, a page at a time as the grid scrolls.
    void showHeaders();
    void showCount();

    browse::InvoiceSearch m_search;
    QLineEdit* m_codeEdit = nullptr;
    QComboBox* m_combinator = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    widgets::PagedRowSetModel* m_invoiceModel = nullptr;
    widgets::RowSetModel* m_lineModel = nullptr;
};

} // namespace browse::gui
