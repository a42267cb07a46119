#include "app/DatabaseNames.h"

namespace app {

QString DatabaseNames::etaCompany(const QString& firm, const QString& period)
{
    return QLatin1String("ETA_") + firm + QLatin1Char('_') + period;
}

} // namespace app
