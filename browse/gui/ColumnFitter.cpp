/*
 * Keeps a grid's columns filling its width. An event filter on the grid's viewport calls fit on
 * each resize, and fit divides the viewport's width among the visible columns in proportion to
 * their weights.
 */
#include "browse/gui/ColumnFitter.h"

#include "app/gui/DataGrid.h"
#include "app/gui/RowSetModel.h"

#include <QEvent>

namespace {

constexpr int kDefaultWeight = 100;

} // namespace

ColumnFitter::ColumnFitter(gui::DataGrid* grid) : QObject(grid), m_grid(grid)
{
    // The viewport is watched rather than the grid, because the width that is shared out is the
    // viewport's.
    grid->viewport()->installEventFilter(this);
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fit();
    // The base filter is called, so the resize is still delivered to the viewport.
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::fit()
{
    const gui::RowSetModel* model = m_grid->rowSetModel();
    if (!model)
        return;
    QList<int> weights;
    int total = 0;
    for (int i = 0; i < model->columns().size(); ++i) {
        const int width = model->columns().at(i).width;
        // A hidden column gets weight 0, which leaves its width unchanged and takes nothing from
        // the others.
        weights.append(m_grid->isColumnHidden(i) ? 0 : (width > 0 ? width : kDefaultWeight));
        total += weights.last();
    }
    const int available = m_grid->viewport()->width();
    if (total == 0 || available <= 0)
        return;
    for (int i = 0; i < weights.size(); ++i) {
        if (weights.at(i) > 0)
            m_grid->setColumnWidth(i, weights.at(i) * available / total);
    }
}
