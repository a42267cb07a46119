/*
 * Finds a field's declared column by a case-insensitive linear search, and applies each declared
 * column's width and visibility to a QTableView by index.
 */
#include "widgets/GridColumns.h"

#include <QTableView>

namespace widgets {

int columnOf(const QList<GridColumn>& columns, const QString& field)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void applyColumns(QTableView* grid, const QList<GridColumn>& columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        // A width of zero or less, such as the default -1, keeps the grid's width.
        if (columns.at(i).width > 0)
            grid->setColumnWidth(i, columns.at(i).width);
        grid->setColumnHidden(i, !columns.at(i).shown);
    }
}

} // namespace widgets
