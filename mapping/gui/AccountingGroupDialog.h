#pragma once

#include "mapping/AccountingGroupTable.h"

#include <QDialog>

namespace widgets {
class EditGrid;
class EditableRowsModel;
} // namespace widgets

namespace mapping::gui {

// The accounting group window: which ETA accounting code each VEGA withholding text stands for.
// Rows are edited only after the navigator's edit or insert.
class AccountingGroupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AccountingGroupDialog(db::Connection& eta, QWidget* parent = nullptr);

    widgets::EditableRowsModel* groupModel() const { return m_groupModel; }

    // Reads the rows (a missing table is said and leaves the grid empty), then shows the window
    // modally.
    int exec() override;

public slots:
    void createTable();
    // Asks, then backs the table up and drops it; the grid then says the table is missing.
    void dropTable();
    void restoreTable();
    void save();
    void reject() override;

private:
    static QString missingTable();
    // Reads the rows, or says in the grid that the table is missing; false when it is.
    bool showRows();

    mapping::AccountingGroupTable m_table;
    widgets::EditableRowsModel* m_groupModel = nullptr;
    widgets::EditGrid* m_grid = nullptr;
};

} // namespace mapping::gui
