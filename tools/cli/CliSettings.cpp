#include "tools/cli/CliSettings.h"

#include "app/LoginService.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "db/SqlError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cli {

QString settingsPath(const QString& given)
{
    if (!given.isEmpty())
        return given;
    // The window program's file, not one named after velkoran-cli.
    const QString program = QStringLiteral("velkoran") + QStringLiteral(".INI");
    return QDir(QCoreApplication::applicationDirPath()).filePath(program);
}

app::LoginSettings readSettings(const QString& path, app::CredentialStore& store)
{
    if (!QFileInfo(path).isFile())
        throw db::SqlError(QStringLiteral("Ayar dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    ReadOnlyCredentialStore readOnly(store);
    return app::SettingsFile(path, readOnly).read();
}

void openConnections(const app::LoginSettings& settings, db::Connection& target, db::Connection& source,
                     db::FileAccess access)
{
    db::ConnectionSettings targetSettings = app::LoginService::targetSettings(settings);
    db::ConnectionSettings sourceSettings = app::LoginService::sourceSettings(settings);
    targetSettings.access = access;
    sourceSettings.access = access;
    target.open(targetSettings);
    source.open(sourceSettings);
}

} // namespace cli
