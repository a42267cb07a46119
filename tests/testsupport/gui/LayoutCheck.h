#pragma once

#include <QString>

class QWidget;

namespace widgets {
class DataGrid;
} // namespace widgets

namespace testsupport {

// What the operator could not see whole in a shown window, one line each: a visible command, input,
// caption, menu title or page tab that lies (partly) outside the window, or whose text is wider or
// taller than its widget leaves room for. Empty when everything shows whole.
QString cutParts(const QWidget* window);

// The visible columns of a grid that cut a listed value, or cut a caption without ending it in
// "…", one line each.
QString cutColumns(const widgets::DataGrid* grid);

} // namespace testsupport
