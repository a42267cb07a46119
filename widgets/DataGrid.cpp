/*
 * Shows a RowSetModel through a locale-aware sorting proxy, so every row number given or returned
 * is translated between the model's order and the sorted view. Before a model reset the header's
 * state is saved and after it restored, keeping the operator's columns and sort across reloads. An
 * empty-grid text is painted over the view, and key events copy the selection or report releases.
 */
#include "widgets/DataGrid.h"

#include "widgets/Branding.h"
#include "widgets/GridColumns.h"
#include "widgets/GridLook.h"
#include "widgets/RowSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

namespace widgets {

namespace {

// Draws a cell and a line at its right edge only: a grid with vertical lines and no horizontal ones.
class VerticalLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // Saved and restored so the line pen does not carry over into the next cell's painting.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

// Until setEmptyText is called, an empty grid shows the maker's name.
DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_emptyText(makerName())
{
    setUpGrid(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
}

void DataGrid::setRowSetModel(RowSetModel* model)
{
    m_model = model;
    m_sorter = new QSortFilterProxyModel(this);
    m_sorter->setSortRole(RowSetModel::kSortRole);
    m_sorter->setSortLocaleAware(true);
    m_sorter->setSourceModel(model);
    setModel(m_sorter);
    // Unsorted until the operator clicks a header: the rows keep the order the statement gave them.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    applyColumns(this, model->columns());
    // A reset rebuilds the header, which would forget the operator's column choices.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_headerState = horizontalHeader()->saveState(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // When the saved state cannot be restored, the model's column descriptions are applied
        // again instead.
        if (!horizontalHeader()->restoreState(m_headerState))
            applyColumns(this, m_model->columns());
        viewport()->update();
    });
}

void DataGrid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void DataGrid::setVerticalLinesOnly(bool verticalOnly)
{
    setShowGrid(!verticalOnly);
    // The delegate is parented to the grid, which frees it.
    setItemDelegate(verticalOnly ? new VerticalLineDelegate(this) : new QStyledItemDelegate(this));
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Painted after the table so the text lies on top of it.
    paintEmptyText(this, m_emptyText);
}

void DataGrid::showModelOrder()
{
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

int DataGrid::currentSourceRow() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    return m_sorter ? m_sorter->mapToSource(current).row() : current.row();
}

void DataGrid::setCurrentSourceRow(int row)
{
    // A row outside the model clears the focus rather than leaving it on an old row.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        setCurrentIndex({});
        return;
    }
    QModelIndex index = m_sorter ? m_sorter->mapFromSource(m_model->index(row, 0)) : model()->index(row, 0);
    setCurrentIndex(index);
}

int DataGrid::heightForRows(int rows) const
{
    // Header, rows, both frame edges and a scroll bar: a 24-pixel header, 5 rows of 22, frame 1
    // and a 16-pixel bar give 24 + 110 + 2 + 16 = 152.
    return horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() +
           horizontalScrollBar()->sizeHint().height();
}

QString DataGrid::selectionText() const
{
    return widgets::selectionText(this);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // A key that copySelection takes is accepted and kept from the view's own handling.
    if (copySelection(this, event))
        event->accept();
    else
        QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    // Held keys repeat; only a real release is reported.
    if (!event->isAutoRepeat())
        emit keyReleased();
}

} // namespace widgets
