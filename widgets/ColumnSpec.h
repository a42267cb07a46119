#pragma once

#include <QString>

namespace gui {

// One column of a grid over a row set: the field it shows, its header (the field name when
// empty), its width in pixels (-1: the grid's default), whether it is shown, and how values read.
struct ColumnSpec
{
    enum class Format
    {
        Plain,
        Money,  // the locale's currency format
        Amount, // two decimals in the locale's digits, for a value whose currency has its own column
        Date    // the locale's short date format
    };

    QString field;
    QString caption;
    int width = -1;
    bool shown = true;
    Format format = Format::Plain;

    QString header() const { return caption.isEmpty() ? field : caption; }
};

} // namespace gui
