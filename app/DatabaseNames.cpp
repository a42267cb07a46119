#include "app/DatabaseNames.h"

namespace app {

QString DatabaseNames::etaCompany(const QString& firm, const QString& period)
{
    return QLatin1String("ETA_") + firm + QLatin1Char('_') + period;
}

QString DatabaseNames::vegaFirmTable(const QString& firmPrefix, const QString& baseName)
{
    return firmPrefix + baseName;
}

QString DatabaseNames::vegaPeriodTable(const QString& firmPrefix, const QString& periodPrefix, const QString& baseName)
{
    return firmPrefix + periodPrefix + baseName;
}

QString DatabaseNames::quoted(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

} // namespace app
