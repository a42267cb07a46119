#pragma once

#include "browse/CustomerSearch.h"
#include "browse/gui/BrowserWindow.h"

#include <functional>

class QLineEdit;

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace browse::gui {

class CustomerMovementsWindow;

// The customer browser: finds ETA customer accounts by code or title as the operator types, and
// opens the latest movements of the focused account.
class CustomerBrowser : public BrowserWindow
{
    Q_OBJECT

public:
    CustomerBrowser(db::Connection& eta, CustomerMovementsWindow* transactions, QWidget* parent = nullptr);

    widgets::RowSetModel* customerModel() const { return m_customerModel; }
    // True once a search has run: before that "Hareketler" has no account to show.
    bool isOpen() const { return m_open; }
    // The code of the focused account; empty when no row is focused.
    QString focusedCustomerCode() const;
    QString focusedCustomerTitle() const;

public slots:
    void searchByCode();
    void searchByTitle();
    void showMovements();

private:
    // Runs a search; a search that does not run (text too short) empties the grid.
    void showRows(const std::function<std::optional<db::RowSet>()>& search);
    void showRecordPosition();
    QString focusedText(const QString& field) const;

    browse::CustomerSearch m_search;
    CustomerMovementsWindow* m_movementsWindow;
    QLineEdit* m_codeEdit = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    widgets::RowSetModel* m_customerModel = nullptr;
    bool m_open = false;
};

} // namespace browse::gui
