#include "report/gui/FieldList.h"

#include <QHeaderView>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace report::gui {

const QString FieldList::kMimeType = u"application/x-velkoran-alan"_s;

FieldList::FieldList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(u"fieldList"_s);
    setHeaderLabel(u"Alanlar"_s);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!currentField().isEmpty())
            emit fieldActivated(currentField());
    });
}

void FieldList::setData(const ReportData& samples)
{
    clear();
    for (const DataSource& source : samples.sources()) {
        auto* dataset = new QTreeWidgetItem(this, {source.name});
        dataset->setFlags(Qt::ItemIsEnabled);
        for (const db::Column& column : source.rows.columns()) {
            auto* field = new QTreeWidgetItem(dataset, {column.name});
            field->setData(0, Qt::UserRole, u"[%1.%2]"_s.arg(source.name, column.name));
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

QStringList FieldList::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* FieldList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    if (items.isEmpty() || items.first()->data(0, Qt::UserRole).toString().isEmpty())
        return nullptr;
    const QString field = items.first()->data(0, Qt::UserRole).toString();
    auto* mime = new QMimeData;
    mime->setData(kMimeType, field.toUtf8());
    mime->setText(field);
    return mime;
}

} // namespace report::gui
