/*
 * Opens the ETA target and the VEGA source connections, then reads ETA's price types and checks
 * their columns, and saves the settings last. Everything goes through connections and a settings
 * file the caller owns. Two static functions copy the login fields into connection settings one to
 * one, and only the ETA database name is derived. A price-type failure is rethrown with a Turkish
 * sentence naming the server and database.
 */
#include "app/LoginService.h"

#include "app/DatabaseNames.h"
#include "app/PriceTypes.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"

namespace app {

LoginService::LoginService(db::Connection& target, db::Connection& source, const SettingsFile& settingsFile)
    : m_target(target), m_source(source), m_settingsFile(settingsFile)
{
}

namespace {

// Runs one step of the login; its failure gets a Turkish sentence before the driver's text.
template <typename Step> auto explained(const QString& sentence, Step&& step)
{
    // The return type follows the step. Only db::SqlError is rewrapped, and its operation and
    // statement are kept, while other exceptions pass through unchanged.
    try {
        return step();
    } catch (const db::SqlError& error) {
        throw db::SqlError(sentence + QLatin1Char('\n') + error.message(), error.operation(), error.statement());
    }
}

QString where(const db::ConnectionSettings& settings)
{
    return QStringLiteral("(sunucu: %1, veritabanı: %2)").arg(settings.server, settings.database);
}

} // namespace

LoginService::Result LoginService::login(const LoginSettings& fields, QDate today) const
{
    const db::ConnectionSettings target = targetSettings(fields);
    const db::ConnectionSettings source = sourceSettings(fields);
    // The connection's own error names its side, server and database.
    const auto open = [this](db::Connection& connection, const db::ConnectionSettings& settings) {
        // The progress callback is optional.
        if (m_progress)
            m_progress(QStringLiteral("Bağlanıyor: %1 …").arg(settings.server));
        connection.open(settings);
    };
    // The target opens first. If it throws, the source is not tried.
    open(m_target, target);
    open(m_source, source);
    db::RowSet priceTypes = explained(QStringLiteral("ETA fiyat tipleri okunamadı %1.").arg(where(target)), [&] {
        db::RowSet rows = db::Query(m_target, sql::priceTypes()).open();
        // The check runs inside the step, so a missing or mistyped column also gets the explaining
        // sentence.
        checkColumns(rows, priceTypeColumns());
        return rows;
    });
    // This is reached only after both connections and the price-type check succeed, so a failed
    // login never touches the settings file.
    QStringList notices = m_settingsFile.writeLogin(fields, today);
    return {std::move(priceTypes), std::move(notices)};
}

db::ConnectionSettings LoginService::targetSettings(const LoginSettings& fields)
{
    db::ConnectionSettings settings;
    settings.server = fields.etaServer;
    // For example, firm "DEMO" and period "2026" give "ETA_DEMO_2026".
    settings.database = DatabaseNames::etaCompany(fields.etaFirm, fields.etaPeriod);
    settings.user = fields.etaUser;
    settings.password = fields.etaPassword;
    settings.odbcDriver = fields.odbcDriver;
    settings.encrypted = fields.encrypted;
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
    settings.encrypted = fields.encrypted;
    return settings;
}

} // namespace app
