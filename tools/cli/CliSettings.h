#pragma once

#include "app/CredentialStore.h"
#include "app/LoginSettings.h"
#include "app/Session.h"

#include <QString>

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

// The settings file (app::SettingsFile::locate: the one given, else the window program's own) as the
// login reads it. Writes nothing; a missing file is an error (db::SqlError), since its defaults name no
// real server.
app::LoginSettings readSettings(const QString& given, app::CredentialStore& store);
// The session a command works in, made from the same settings file as the window program makes its
// own; the file and the credential store are only read. A missing file is an error (db::SqlError).
// No connection is open yet.
class CommandSession
{
public:
    CommandSession(const QString& given, app::CredentialStore& store);

    app::Session& session() { return m_session; }

private:
    ReadOnlyCredentialStore m_store;
    app::Session m_session;
};

} // namespace cli
