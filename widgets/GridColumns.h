#pragma once

#include "widgets/GridColumn.h"

#include <QList>
#include <QString>

class QTableView;

namespace widgets {

// The place of a field among a grid's declared columns, matched without regard to case as row sets
// match their column names; -1 where no column shows the field.
int columnOf(const QList<GridColumn>& columns, const QString& field);

// A grid's columns as declared: the described widths (others keep the grid's default), and hidden
// where not shown.
void applyColumns(QTableView* grid, const QList<GridColumn>& columns);

} // namespace widgets
