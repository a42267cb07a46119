/*
 * Builds two names straight from the login fields, with no checks: the ETA company database name,
 * and a one-line summary of the books a login opens for the operator to see.
 */
#include "app/DatabaseNames.h"

#include "app/LoginSettings.h"

namespace app {

QString DatabaseNames::etaCompany(const QString& firm, const QString& period)
{
    return QLatin1String("ETA_") + firm + QLatin1Char('_') + period;
}

QString DatabaseNames::openBooks(const LoginSettings& fields)
{
    return QStringLiteral("%1 · %2 %3/%4")
        .arg(etaCompany(fields.etaFirm, fields.etaPeriod), fields.vegaDatabase, fields.vegaFirmPrefix,
             fields.vegaPeriodPrefix);
}

} // namespace app
