#pragma once

#include "widgets/FieldCaptions.h"

#include <QString>

namespace widgets {

// One column of a grid over a row set: the field it shows, its header (the field's Turkish caption
// when empty, the field name only for a field no caption is known for), its width in pixels (-1: the grid's default),
// whether it is shown, and how values read.
struct GridColumn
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

    QString header() const
    {
        if (!caption.isEmpty())
            return caption;
        const QString known = fieldCaption(field);
        return known.isEmpty() ? field : known;
    }
};

} // namespace widgets
