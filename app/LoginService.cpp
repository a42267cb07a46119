#include "app/LoginService.h"

#include "app/DatabaseNames.h"
#include "app/PriceTypes.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/Query.h"

namespace app {

LoginService::LoginService(db::Connection& target, db::Connection& source, const SettingsFile& settingsFile)
    : m_target(target), m_source(source), m_settingsFile(settingsFile)
{
}

LoginService::Result LoginService::login(const LoginSettings& fields, QDate today) const
{
    const db::ConnectionSettings target = targetSettings(fields);
    const db::ConnectionSettings source = sourceSettings(fields);
    m_target.open(target);
    m_source.open(source);
    db::RowSet priceTypes = db::Query(m_target, sql::priceTypes()).open();
    checkColumns(priceTypes, priceTypeColumns());
    QStringList notices = m_settingsFile.writeLogin(fields, today);
    return {std::move(priceTypes), std::move(notices)};
}

db::ConnectionSettings LoginService::targetSettings(const LoginSettings& fields)
{
    db::ConnectionSettings settings;
    settings.server = fields.etaServer;
    settings.database = DatabaseNames::etaCompany(fields.etaFirm, fields.etaPeriod);
    settings.user = fields.etaUser;
    settings.password = fields.etaPassword;
    settings.odbcDriver = fields.odbcDriver;
    return settings;
}

db::ConnectionSettings LoginService::sourceSettings(const LoginSettings& fields)
{
    db::ConnectionSettings settings;
    settings.server = fields.vegaServer;
    settings.database = fields.vegaDatabase;
    settings.user = fields.vegaUser;
    settings.password = fields.vegaPassword;
    settings.odbcDriver = fields.odbcDriver;
    return settings;
}

} // namespace app
