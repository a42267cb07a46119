#pragma once

#include "mapping/AccountingGroupTable.h"

#include <QDialog>

namespace gui {
class EditGrid;
class EditableRowsModel;
} // namespace gui

// The accounting group window: which ETA accounting code each VEGA withholding text stands for.
// Rows are edited only after the navigator's edit or insert.
class TMuhGrup1 : public QDialog
{
    Q_OBJECT

public:
    explicit TMuhGrup1(db::Connection& eta, QWidget* parent = nullptr);

    gui::EditableRowsModel* qMuhGrup() const { return m_qMuhGrup; }

    // Reads the rows (a missing table is said and leaves the grid empty), then shows the window
    // modally.
    int exec() override;

public slots:
    void AktarClick();
    void DropClick();
    void KaydetClick();
    void reject() override;

private:
    mapping::AccountingGroupTable m_table;
    gui::EditableRowsModel* m_qMuhGrup = nullptr;
    gui::EditGrid* m_grid = nullptr;
};
