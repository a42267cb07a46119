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
class TFatList1 : public BrowserWindow
{
    Q_OBJECT

public:
    explicit TFatList1(db::Connection& eta, QWidget* parent = nullptr);

    widgets::PagedRowSetModel* qFatFis1() const { return m_qFatFis1; }
    widgets::RowSetModel* qFatHar1() const { return m_qFatHar1; }

    // Runs the current statement again: the newest invoices the first time, then the last search.
    void reopen();

public slots:
    void BtnAraClick();
    // Loads the lines of the focused invoice.
    void cxGrid1RowChanged();
    // The focused invoice with its lines, through "Fatura.frf" in the working folder.
    void BtnYazdirClick();

private:
    // Opens the headers of the current statement, a page at a time as the grid scrolls.
    void showHeaders();
    void showCount();

    browse::InvoiceSearch m_search;
    QLineEdit* m_editKod = nullptr;
    QComboBox* m_combinator = nullptr;
    QLineEdit* m_editUnvan = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    widgets::PagedRowSetModel* m_qFatFis1 = nullptr;
    widgets::RowSetModel* m_qFatHar1 = nullptr;
};

} // namespace browse::gui
