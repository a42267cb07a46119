#pragma once

#include "widgets/ColumnSpec.h"

#include <QList>

namespace gui {

// The columns of the main window's two grids: the VEGA invoices and the lines of the focused one.
QList<ColumnSpec> invoiceGridColumns();
QList<ColumnSpec> lineGridColumns();

} // namespace gui
