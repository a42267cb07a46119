#pragma once

#include <QString>

namespace app {

// The names that the login fields form. The VEGA prefixes are passed in at every call, taken
// from the login fields as they stand, so no copy of them can go stale.
class DatabaseNames
{
public:
    // "ETA_" + firm + "_" + period as typed: empty fields give "ETA__".
    static QString etaCompany(const QString& firm, const QString& period);
    // Firm-level VEGA table: F0101 + TBLCARI.
    static QString vegaFirmTable(const QString& firmPrefix, const QString& baseName);
    // Period-level VEGA table: F0101 + D01 + TBLSATFATBASLIK.
    static QString vegaPeriodTable(const QString& firmPrefix, const QString& periodPrefix, const QString& baseName);
    // A name built from operator text, bracketed for a statement so that it stays one name
    // whatever the text holds ("]" doubled).
    static QString quoted(const QString& name);
};

} // namespace app
