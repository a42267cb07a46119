#include "widgets/MarkRoomDelegate.h"

#include <QFontMetrics>

namespace widgets {

namespace {

constexpr int kMargin = 1;

} // namespace

QSize MarkRoomDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    const QRect ink = metrics.tightBoundingRect(index.data().toString());
    // The text's line is centred in the row: the row needs twice what the ink reaches past the line.
    const int above = qMax(0, -ink.top() - metrics.ascent());
    const int below = qMax(0, ink.bottom() + 1 - metrics.descent());
    size.setHeight(qMax(size.height(), metrics.height() + 2 * (qMax(above, below) + kMargin)));
    return size;
}

} // namespace widgets
