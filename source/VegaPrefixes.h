#pragma once

#include <QString>

namespace source {

// The login's VEGA firm prefix (F0101) and period prefix (D01), which name the VEGA tables.
// Read anew for every statement, so a changed login field takes effect at once.
struct VegaPrefixes
{
    QString firm;
    QString period;
};

} // namespace source
