#pragma once

#include "app/LoginSettings.h"
#include "db/ConnectionSettings.h"
#include "db/RowSet.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace app {

class SettingsFile;

// The login command without its window: opens the target (ETA company) and the source (VEGA)
// connection from the fields as typed, loads ETA's price types and saves the settings.
// Each step throws (db::SqlError, SettingsWriteError) and ends the login there: a connection
// opened before the failing step stays open, and the settings are written only when everything
// before them succeeded.
class LoginService
{
public:
    LoginService(db::Connection& target, db::Connection& source, const SettingsFile& settingsFile);

    struct Result
    {
        // Kept by the main window for the rest of the run.
        db::RowSet priceTypes;
        // What the operator must be told about the passwords (SettingsFile::writeLogin).
        QStringList notices;
    };

    // Called before each connection opens with "Bağlanıyor: <server> …", for the window to show
    // while a server that does not answer keeps it waiting.
    void setProgress(std::function<void(const QString&)> progress) { m_progress = std::move(progress); }

    // A failure names its side and server before the driver's own text.
    Result login(const LoginSettings& fields, QDate today = QDate::currentDate()) const;

    static db::ConnectionSettings targetSettings(const LoginSettings& fields);
    static db::ConnectionSettings sourceSettings(const LoginSettings& fields);

private:
    db::Connection& m_target;
    db::Connection& m_source;
    const SettingsFile& m_settingsFile;
    std::function<void(const QString&)> m_progress;
};

} // namespace app
