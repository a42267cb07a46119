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
class TMuhGrup1 : public QDialog
{
    Q_OBJECT

public:
    explicit TMuhGrup1(db::Connection& eta, QWidget* parent = nullptr);

    widgets::EditableRowsModel* qMuhGrup() const { return m_qMuhGrup; }

    // Reads the rows (a missing table is said and leaves the grid empty), then shows the window
    // modally.
    int exec() override;

public slots:
    void AktarClick();
    // Asks, then backs the table up and drops it; the grid then says the table is missing.
    void DropClick();
    void GeriYukleClick();
    void KaydetClick();
    void reject() override;

private:
    static QString missingTable();
    // Reads the rows, or says in the grid that the table is missing; false when it is.
    bool showRows();

    mapping::AccountingGroupTable m_table;
    widgets::EditableRowsModel* m_qMuhGrup = nullptr;
    widgets::EditGrid* m_grid = nullptr;
};

} // namespace mapping::gui
