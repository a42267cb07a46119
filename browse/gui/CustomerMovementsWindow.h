#pragma once

#include "browse/CustomerSearch.h"
#include "browse/gui/BrowserWindow.h"

#include <functional>

namespace widgets {
class DataGrid;
class RowSetModel;
} // namespace widgets

namespace browse::gui {

// The latest ledger movements of the customer focused in the customer browser.
class CustomerMovementsWindow : public BrowserWindow
{
    Q_OBJECT

public:
    explicit CustomerMovementsWindow(db::Connection& eta, QWidget* parent = nullptr);

    struct Account
    {
        QString code;
        QString title;
    };
    // Where "Yenile" reads the account to show: the customer browser's focused row.
    void followAccount(std::function<Account()> focusedAccount) { m_focusedAccount = std::move(focusedAccount); }
    widgets::RowSetModel* movementModel() const { return m_movementModel; }

public slots:
    // Reloads the movements of the account focused in the customer browser now.
    void reload();

private:
    browse::CustomerSearch m_search;
    std::function<Account()> m_focusedAccount;
    widgets::RowSetModel* m_movementModel = nullptr;
    widgets::DataGrid* m_grid = nullptr;
};

} // namespace browse::gui
