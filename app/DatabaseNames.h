#pragma once

#include <QString>

namespace app {

// The ETA company database named by the login fields. The VEGA table names are formed by the
// statements themselves (source/SourceStatements.h), from the prefixes as they stand at each call.
class DatabaseNames
{
public:
    // "ETA_" + firm + "_" + period as typed: empty fields give "ETA__".
    static QString etaCompany(const QString& firm, const QString& period);
};

} // namespace app
