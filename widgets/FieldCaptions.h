#pragma once

#include <QString>

namespace widgets {

// The Turkish column caption of a database field that the grids show, so that no grid header shows
// a raw field name (DEFINITION_, STKCINSI, FATFISEVRAKNO1). Empty for a field the table does not know.
// A grid whose column means something narrower than the field's general meaning gives its own caption.
QString fieldCaption(const QString& field);

} // namespace widgets
