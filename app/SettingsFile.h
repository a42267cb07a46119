#pragma once

#include "app/IniFile.h"
#include "app/LoginSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace app {

class CredentialStore;

// The program's settings file. Each operation opens the file afresh; every key is written on
// its own, so a failing write stops at that key with the keys before it in place.
//
// Passwords never go into the file. They live in the credential store under "ETA/<server>/<user>"
// and "VEGA/<server>/<user>", so each server and login keeps its own. A plain "Parola" left by
// an older version is used, moved to the store and then removed from the file; it stays in the
// file until the store holds it or a login with it succeeds. At login any plain "Parola" is
// removed; without a credential store a password is then not kept, and the login says so.
class SettingsFile
{
public:
    static constexpr auto kDeveloper = "Velkoran Yazılım";

    SettingsFile(QString path, CredentialStore& store);

    // Where both programs find the settings file: the file given (the command line's --settings), else
    // besideProgram().
    static QString locate(const QString& given = {});
    // The program file's path with its extension replaced by ".INI" (appended when it has none).
    // The command-line tool stands beside the window program and reads its file: the "-cli" at the
    // end of its name is dropped.
    static QString besideProgram();
    static QString besideProgram(const QString& programPath);
    static QString credentialKey(const QString& side, const QString& server, const QString& user);

    const QString& path() const { return m_ini.path(); }

    // Reads the file once. A file that is there but cannot be read, or is no settings text, throws
    // db::SettingsError naming it: its defaults would name no real server.
    LoginSettings read() const;
    // After a successful login: the connection fields and today's date in the short format of
    // the locale in force. Returns what the operator must be told about the passwords (a store
    // that is missing, said once per run; a plain password removed). Throws SettingsWriteError.
    QStringList writeLogin(const LoginSettings& settings, QDate today) const;
    // After a successful listing: series, accountant and the month box text. Throws SettingsWriteError.
    void writeListing(const QString& series, const QString& accountant, const QString& monthText) const;

private:
    QString readPassword(const IniContents& ini, const QString& section, const QString& storeKey) const;
    bool savePassword(const QString& storeKey, const QString& password) const;
    QStringList movePasswordOutOfFile(const QString& section, const LoginSettings& settings) const;

    IniFile m_ini;
    CredentialStore& m_store;
    mutable bool m_toldNoStore = false;
};

} // namespace app
