#include "widgets/GridHeader.h"

#include <QStyleOptionHeader>

namespace widgets {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table's own header: a click on a caption sorts.
    setSectionsClickable(true);
}

QString GridHeader::shownText(int logicalIndex) const
{
    QStyleOptionHeaderV2 option;
    initStyleOptionForIndex(&option, logicalIndex);
    return option.text;
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The room the style leaves for the caption: the section less its margins and sort arrow.
    option->rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, option, this);
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, label.width());
}

} // namespace widgets
