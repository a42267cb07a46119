/*
 * A QLayout that keeps its items in m_items and places them in rows that wrap at the available
 * width. arrange does both the measuring for heightForWidth and the placing for setGeometry with
 * the same walk, so the reported height matches the rows laid out. addGroup wraps widgets in an
 * inner QHBoxLayout that moves as one item.
 */
#include "widgets/FlowLayout.h"

#include <QHBoxLayout>
#include <QWidget>

namespace widgets {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    // The layout owns its items and deletes each one it takes.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addGroup(const QList<QWidget*>& widgets)
{
    auto* group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(spacing());
    // addChildLayout makes the group a child of this layout before it is added as an item.
    addChildLayout(group);
    addItem(group);
    for (QWidget* widget : widgets)
        group->addWidget(widget);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as the widest item; the rows then grow in number.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->sizeHint());
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        // Widths add up with spacing between items. For example, 50 and 80 with spacing 6 give
        // 136.
        width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
        height = qMax(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem*> row;
    int rowWidth = 0;
    int top = area.top();
    int rows = 0;
    const auto finishRow = [&] {
        if (row.isEmpty())
            return;
        // Spacing goes between rows, not before the first one.
        if (rows++ > 0)
            top += spacing();
        int rowHeight = 0;
        for (const QLayoutItem* item : row)
            rowHeight = qMax(rowHeight, item->sizeHint().height());
        int left = area.left();
        for (QLayoutItem* item : row) {
            const QSize size = item->sizeHint();
            if (apply)
                item->setGeometry(QRect(QPoint(left, top + (rowHeight - size.height()) / 2), size));
            left += size.width() + spacing();
        }
        top += rowHeight;
        row.clear();
        rowWidth = 0;
    };
    for (QLayoutItem* item : m_items) {
        // Hidden items take no room.
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        // A row ends when the next item would overflow it. An item wider than the whole area still
        // gets a row of its own, because an empty row always takes the next item.
        if (!row.isEmpty() && rowWidth + spacing() + width > area.width())
            finishRow();
        rowWidth += (row.isEmpty() ? 0 : spacing()) + width;
        row.append(item);
    }
    finishRow();
    // top began at the top margin, so the result counts both margins.
    return top - rect.top() + contentsMargins().bottom();
}

} // namespace widgets
