#pragma once

#include "widgets/ColumnSpec.h"

#include <QList>

namespace app::gui {

// The columns of the main window's two grids: the VEGA invoices and the lines of the focused one.
QList<widgets::ColumnSpec> invoiceGridColumns();
QList<widgets::ColumnSpec> lineGridColumns();

} // namespace app::gui
