#pragma once

#include "widgets/GridColumn.h"

#include <QList>

namespace app::gui {

// The columns of the main window's two grids: the VEGA invoices and the lines of the focused one.
QList<widgets::GridColumn> invoiceGridColumns();
QList<widgets::GridColumn> lineGridColumns();

} // namespace app::gui
