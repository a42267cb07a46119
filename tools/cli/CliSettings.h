#pragma once

#include "app/CredentialStore.h"
#include "app/LoginSettings.h"
#include "db/ConnectionSettings.h"

#include <QString>

namespace db {
class Connection;
}

namespace cli {

// Reads secrets from another store and never changes it: a command-line run leaves the
// settings file and the credential store as they were (a plain "Parola" stays where it is).
class ReadOnlyCredentialStore : public app::CredentialStore
{
public:
    explicit ReadOnlyCredentialStore(app::CredentialStore& store) : m_store(store) {}

    bool available() const override { return m_store.available(); }
    std::optional<QString> read(const QString& key) const override { return m_store.read(key); }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return false; }

private:
    app::CredentialStore& m_store;
};

// The settings file a command reads: the one given, else the program's own beside the program.
QString settingsPath(const QString& given);
// The connection sections and the carried values as the login reads them. Writes nothing; a
// missing file is an error (db::SqlError), since its defaults name no real server.
app::LoginSettings readSettings(const QString& path, app::CredentialStore& store);
// Opens the ETA company (target) and VEGA (source) connections as the login does; a command that
// only reads opens the files of the embedded engine read-only.
void openConnections(const app::LoginSettings& settings, db::Connection& target, db::Connection& source,
                     db::FileAccess access = db::FileAccess::ReadWrite);

} // namespace cli
