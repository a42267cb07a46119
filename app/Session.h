#pragma once

#include "app/LoginService.h"
#include "app/LoginSettings.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "source/VegaPrefixes.h"

#include <functional>

namespace app {

class CredentialStore;

// One run of the program: its settings file, the ETA company and VEGA connections, and the books
// they were opened on. Made once at start-up; the windows and the command line are given it.
class Session
{
public:
    Session(const QString& settingsPath, CredentialStore& store);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const SettingsFile& settingsFile() const { return m_settingsFile; }
    // The settings file's values as read when the session was made.
    const LoginSettings& startup() const { return m_startup; }

    // The window's login: opens both connections from the fields as typed, loads ETA's price types
    // and saves the settings (LoginService). Throws at the failing step.
    LoginService::Result login(const LoginSettings& typed, std::function<void(const QString&)> progress = {});
    // The command line: opens both connections on the settings file's values and writes nothing; a
    // command that only reads opens the files of the embedded engine read-only.
    void open(db::FileAccess access = db::FileAccess::ReadWrite);

    db::Connection& eta() { return m_eta; }
    db::Connection& vega() { return m_vega; }

    // What the connections were last opened on (the settings file's values before that).
    const LoginSettings& books() const { return m_books; }
    source::VegaPrefixes vegaPrefixes() const { return {m_books.vegaFirmPrefix, m_books.vegaPeriodPrefix}; }
    QString etaDatabase() const;

private:
    SettingsFile m_settingsFile;
    LoginSettings m_startup;
    LoginSettings m_books;
    db::Connection m_eta;
    db::Connection m_vega;
};

} // namespace app
