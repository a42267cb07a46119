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

class THareketForm1;

// The customer browser: finds ETA customer accounts by code or title as the operator types, and
// opens the latest movements of the focused account.
class TCariForm1 : public BrowserWindow
{
    Q_OBJECT

public:
    TCariForm1(db::Connection& eta, THareketForm1* transactions, QWidget* parent = nullptr);

    widgets::RowSetModel* qCarKart() const { return m_qCarKart; }
    // True once a search has run: before that "Hareketler" has no account to show.
    bool isOpen() const { return m_open; }
    // The code of the focused account; empty when no row is focused.
    QString focusedCustomerCode() const;
    QString focusedCustomerTitle() const;

public slots:
    void EditKodChange();
    void EditUnvanChange();
    void Hareketler1Click();

private:
    // Runs a search; a search that does not run (text too short) empties the grid.
    void showRows(const std::function<std::optional<db::RowSet>()>& search);
    void showRecordPosition();
    QString focusedText(const QString& field) const;

    browse::CustomerSearch m_search;
    THareketForm1* m_transactions;
    QLineEdit* m_editKod = nullptr;
    QLineEdit* m_editUnvan = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    widgets::RowSetModel* m_qCarKart = nullptr;
    bool m_open = false;
};

} // namespace browse::gui
