#include "tools/cli/CliSettings.h"

#include "app/SettingsFile.h"
#include "db/SqlError.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// The file the window program reads, or the one given; it must be there.
QString existing(const QString& given)
{
    const QString path = app::SettingsFile::locate(given);
    if (!QFileInfo(path).isFile())
        throw db::SqlError(QStringLiteral("Ayar dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace

app::LoginSettings readSettings(const QString& given, app::CredentialStore& store)
{
    ReadOnlyCredentialStore readOnly(store);
    return app::SettingsFile(existing(given), readOnly).read();
}

CommandSession::CommandSession(const QString& given, app::CredentialStore& store)
    : m_store(store), m_session(existing(given), m_store)
{
}

} // namespace cli
