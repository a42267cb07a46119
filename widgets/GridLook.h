#pragma once

#include <QString>

class QAbstractItemView;
class QKeyEvent;
class QTableView;

namespace widgets {

// What every grid of the program shares, the read-only and the editing one alike: rows picked
// whole, one line of text a row, captions on the left that end in "…" where their column is too
// narrow, and a header menu to pick the visible columns.
void setUpGrid(QTableView* grid);

// The selected rows' visible cells as shown, one line per row, cells separated by tabs.
QString selectionText(const QTableView* grid);
// On Ctrl+C, puts the selection on the clipboard as selectionText and says so; other keys are left.
bool copySelection(const QTableView* grid, const QKeyEvent* event);

// Paints `text` over a grid that has no rows.
void paintEmptyText(QAbstractItemView* grid, const QString& text);

} // namespace widgets
