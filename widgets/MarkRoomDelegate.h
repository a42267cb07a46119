#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// List rows tall enough for the whole of their text: the dots and marks of Turkish capitals
// ("İ", "Ü", "Ş") reach past the font's line, and a row of the line's height cuts them off.
class MarkRoomDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace widgets
