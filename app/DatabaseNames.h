#pragma once

#include <QString>

namespace app {

struct LoginSettings;

// The ETA company database named by the login fields. The VEGA table names are formed by the
// statements themselves (source/SourceStatements.h), from the prefixes as they stand at each call.
class DatabaseNames
{
public:
    // "ETA_" + firm + "_" + period as typed: empty fields give "ETA__".
    static QString etaCompany(const QString& firm, const QString& period);
    // Which books a login opens, for the operator to see: "ETA_DEMO_2026 · VEGADB F0101/D01".
    static QString openBooks(const LoginSettings& fields);
};

} // namespace app
