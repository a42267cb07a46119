#include "widgets/GridHeader.h"

#include <QMenu>
#include <QStyleOptionHeader>

namespace widgets {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table's own header: a click on a caption sorts.
    setSectionsClickable(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &GridHeader::showColumnMenu);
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

void GridHeader::showColumnMenu(const QPoint& position)
{
    if (!model())
        return;
    QMenu menu(this);
    for (int column = 0; column < count(); ++column) {
        QAction* action = menu.addAction(model()->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!isSectionHidden(column));
        // The last visible column stays, so the grid never ends up without any.
        action->setEnabled(isSectionHidden(column) || count() - hiddenSectionCount() > 1);
        connect(action, &QAction::toggled, this, [this, column](bool shown) { setSectionHidden(column, !shown); });
    }
    menu.exec(mapToGlobal(position));
}

} // namespace widgets
