#include "widgets/ColumnFitter.h"

#include "widgets/DataGrid.h"
#include "widgets/RowSetModel.h"

#include <QEvent>
#include <QHeaderView>

namespace widgets {

namespace {

constexpr int kDefaultWeight = 100;
// A column without a described width is kept no narrower than its caption and values need, up to this.
constexpr int kLeastUndescribed = 300;

} // namespace

ColumnFitter::ColumnFitter(DataGrid* grid) : QObject(grid), m_grid(grid)
{
    grid->viewport()->installEventFilter(this);
    if (RowSetModel* model = grid->rowSetModel()) {
        for (const GridColumn& column : model->columns())
            m_weights.append(column.width > 0 ? column.width : kDefaultWeight);
        m_operatorSet.resize(m_weights.size(), false);
        // A width the operator set stays while the rows change.
        const auto refit = [this] {
            measure();
            if (tooNarrow())
                fit();
        };
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    }
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::measure()
{
    const int count = m_grid->rowSetModel()->columns().size();
    m_needed.resize(count, 0);
    for (int i = 0; i < count; ++i) {
        if (m_grid->isColumnHidden(i))
            continue;
        m_needed[i] = qMax(m_needed.at(i), m_grid->contentWidth(i));
    }
}

// What a shown column's listed values need, but no more than the operator's own width where one
// was restored, nor more than the grid shows at once, so one long text does not push the others out
// of view.
int ColumnFitter::valuesWidth(int column) const
{
    int cap = m_grid->viewport()->width();
    if (m_operatorSet.at(column))
        cap = qMin(cap, m_weights.at(column));
    else if (m_grid->rowSetModel()->columns().at(column).width <= 0)
        cap = qMin(cap, kLeastUndescribed);
    return qMin(cap, m_needed.at(column));
}

// A caption longer than the column's described width ends in "…" instead.
int ColumnFitter::leastWidth(int column) const
{
    const bool described = m_grid->rowSetModel()->columns().at(column).width > 0 || m_operatorSet.at(column);
    const int captionCap = described ? m_weights.at(column) : kLeastUndescribed;
    return qMax(qMin(captionCap, m_grid->horizontalHeader()->sectionSizeHint(column)), valuesWidth(column));
}

// Only the values change with new rows.
bool ColumnFitter::tooNarrow() const
{
    for (int i = 0; i < m_needed.size() && i < m_weights.size(); ++i) {
        if (!m_grid->isColumnHidden(i) && m_grid->columnWidth(i) < valuesWidth(i))
            return true;
    }
    return false;
}

// A hidden column keeps its weight for when it is shown again.
void ColumnFitter::adoptShownWidths()
{
    for (int i = 0; i < m_weights.size(); ++i) {
        const int width = m_grid->columnWidth(i);
        if (!m_grid->isColumnHidden(i) && width > 0) {
            m_weights[i] = width;
            m_operatorSet[i] = true;
        }
    }
}

void ColumnFitter::fit()
{
    const RowSetModel* model = m_grid->rowSetModel();
    if (!model || m_weights.size() != model->columns().size())
        return;
    if (m_needed.size() != model->columns().size())
        measure();
    QList<int> weights;
    QList<int> least;
    for (int i = 0; i < model->columns().size(); ++i) {
        const bool hidden = m_grid->isColumnHidden(i);
        weights.append(hidden ? 0 : m_weights.at(i));
        least.append(hidden ? 0 : leastWidth(i));
    }
    const QList<int> fitted = widths(weights, least, m_grid->viewport()->width());
    for (int i = 0; i < fitted.size(); ++i) {
        if (weights.at(i) > 0)
            m_grid->setColumnWidth(i, fitted.at(i));
    }
}

QList<int> ColumnFitter::widths(const QList<int>& weights, const QList<int>& least, int room)
{
    // Shares in proportion to the weights; a column whose share falls below its least width keeps
    // that width, and the rest share what remains, until every share holds.
    QList<int> result(weights.size(), 0);
    QList<bool> pinned(weights.size(), false);
    for (bool again = true; again;) {
        again = false;
        int freeWeight = 0;
        int freeRoom = room;
        for (int i = 0; i < weights.size(); ++i) {
            if (pinned.at(i))
                freeRoom -= least.at(i);
            else
                freeWeight += weights.at(i);
        }
        for (int i = 0; i < weights.size(); ++i) {
            if (pinned.at(i) || weights.at(i) == 0)
                continue;
            result[i] = freeWeight > 0 ? qMax(0, freeRoom) * weights.at(i) / freeWeight : 0;
            if (result.at(i) < least.at(i)) {
                result[i] = least.at(i);
                pinned[i] = true;
                again = true;
            }
        }
    }
    // What rounding left over goes to the last shared column, so the columns end at the edge.
    int used = 0;
    for (const int width : std::as_const(result))
        used += width;
    for (qsizetype i = weights.size() - 1; i >= 0 && used < room; --i) {
        if (weights.at(i) > 0 && !pinned.at(i)) {
            result[i] += room - used;
            break;
        }
    }
    return result;
}

} // namespace widgets
