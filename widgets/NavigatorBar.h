#pragma once

#include "widgets/EditableRowsModel.h"

#include <QWidget>

class QToolButton;

namespace widgets {

class EditGrid;

// The navigator under an editing grid: insert, delete, edit, post and cancel, each enabled when
// it can do something.
class NavigatorBar : public QWidget
{
    Q_OBJECT

public:
    explicit NavigatorBar(EditGrid* grid, QWidget* parent = nullptr);

private:
    QToolButton* addButton(const QString& name, const QString& glyph, const QString& tip);
    void updateButtons();

    EditGrid* m_grid;
    QToolButton* m_insert = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_post = nullptr;
    QToolButton* m_cancel = nullptr;
};

} // namespace widgets
