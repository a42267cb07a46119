#include "widgets/DataGrid.h"

#include "widgets/Branding.h"
#include "widgets/GridHeader.h"
#include "widgets/RowSetModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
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
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_emptyText(makerName())
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &DataGrid::showColumnMenu);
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
    applyColumnSpecs();
    // A reset rebuilds the header, which would forget the operator's column choices.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_headerState = horizontalHeader()->saveState(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (!horizontalHeader()->restoreState(m_headerState))
            applyColumnSpecs();
        viewport()->update();
    });
}

void DataGrid::applyColumnSpecs()
{
    const QList<ColumnSpec>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);
        setColumnHidden(i, !columns.at(i).shown);
    }
}

void DataGrid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void DataGrid::setVerticalLinesOnly(bool verticalOnly)
{
    setShowGrid(!verticalOnly);
    setItemDelegate(verticalOnly ? new VerticalLineDelegate(this) : new QStyledItemDelegate(this));
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, m_emptyText);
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
    if (!model() || row < 0 || row >= model()->rowCount()) {
        setCurrentIndex({});
        return;
    }
    QModelIndex index = m_sorter ? m_sorter->mapFromSource(m_model->index(row, 0)) : model()->index(row, 0);
    setCurrentIndex(index);
}

int DataGrid::heightForRows(int rows) const
{
    return horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() +
           horizontalScrollBar()->sizeHint().height();
}

QString DataGrid::selectionText() const
{
    QMap<int, QMap<int, QString>> cells; // view row -> visual column -> text
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (isColumnHidden(index.column()))
            continue;
        QString text = index.data().toString();
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.remove(QLatin1Char('\r'));
        cells[index.row()][horizontalHeader()->visualIndex(index.column())] = text;
    }
    QStringList lines;
    for (const QMap<int, QString>& row : std::as_const(cells))
        lines.append(QStringList(row.values()).join(QLatin1Char('\t')));
    return lines.join(QLatin1Char('\n'));
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(selectionText());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyReleased();
}

void DataGrid::showColumnMenu(const QPoint& position)
{
    if (!model())
        return;
    QMenu menu(this);
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < model()->columnCount(); ++column) {
        QAction* action = menu.addAction(model()->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        // The last visible column stays, so the grid never ends up without any.
        action->setEnabled(header->isSectionHidden(column) || header->count() - header->hiddenSectionCount() > 1);
        connect(action, &QAction::toggled, this, [this, column](bool shown) { setColumnHidden(column, !shown); });
    }
    menu.exec(header->mapToGlobal(position));
}

} // namespace widgets
