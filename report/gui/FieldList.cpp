/*
 * Fills a tree with one top-level item per data source and one child per column; each child stores
 * "[source.column]" under Qt::UserRole and as its tooltip. That stored reference is what a double
 * click emits through fieldActivated and what a drag carries. Top-level rows hold no reference, so
 * they produce neither. wholeNamesWidth measures the item texts to find a list width at which no
 * name is cut.
 */
#include "report/gui/FieldList.h"

#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report::gui {

const QString FieldList::kMimeType = u"application/x-velkoran-alan"_s;

FieldList::FieldList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(u"fieldList"_s);
    setHeaderLabel(u"Alanlar"_s);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setTextElideMode(Qt::ElideMiddle);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Dataset rows carry no UserRole data, so double-clicking one emits nothing.
        if (!currentField().isEmpty())
            emit fieldActivated(currentField());
    });
}

void FieldList::setData(const ReportData& samples)
{
    // Clearing first makes each call replace the tree rather than add to it.
    clear();
    for (const DataSource& source : samples.sources()) {
        auto* dataset = new QTreeWidgetItem(this, {source.name});
        // Without ItemIsSelectable or ItemIsDragEnabled, a dataset row can be expanded but can be
        // neither chosen nor dragged.
        dataset->setFlags(Qt::ItemIsEnabled);
        for (const db::Column& column : source.rows.columns()) {
            auto* field = new QTreeWidgetItem(dataset, {column.name});
            // For example, a source "Sales" with a column "Total" gives "[Sales.Total]".
            const QString reference = u"[%1.%2]"_s.arg(source.name, column.name);
            field->setData(0, Qt::UserRole, reference);
            field->setToolTip(0, reference);
        }
        dataset->setExpanded(true);
    }
}

QStringList FieldList::datasets() const
{
    QStringList names;
    for (int i = 0; i < topLevelItemCount(); ++i)
        names.append(topLevelItem(i)->text(0));
    return names;
}

QString FieldList::currentField() const
{
    return currentItem() ? currentItem()->data(0, Qt::UserRole).toString() : QString();
}

int FieldList::wholeNamesWidth() const
{
    // Starting from the header text means an empty list still gets the header's width.
    int widest = fontMetrics().horizontalAdvance(headerItem()->text(0));
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* dataset = topLevelItem(i);
        widest = std::max(widest, fontMetrics().horizontalAdvance(dataset->text(0)));
        for (int c = 0; c < dataset->childCount(); ++c)
            widest = std::max(widest, indentation() + fontMetrics().horizontalAdvance(dataset->child(c)->text(0)));
    }
    // The item's own margins, the root's branch indicator, the frame and the scroll bar.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    return indentation() + widest + margins + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QStringList FieldList::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* FieldList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Returning nullptr for a dataset row, or for no items, stops the drag before it starts.
    if (items.isEmpty() || items.first()->data(0, Qt::UserRole).toString().isEmpty())
        return nullptr;
    const QString field = items.first()->data(0, Qt::UserRole).toString();
    auto* mime = new QMimeData;
    // The plain-text copy lets a drop target that reads only text still receive the reference.
    mime->setData(kMimeType, field.toUtf8());
    mime->setText(field);
    return mime;
}

} // namespace report::gui
