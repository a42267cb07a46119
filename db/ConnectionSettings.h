#pragma once

#include <QString>

namespace db {

enum class Engine
{
    SqlServer,
    Sqlite
};

// What a login names: a SQL Server instance, or with "sqlite:FOLDER" a folder of database files.
struct ConnectionSettings
{
    QString server;
    QString database;
    QString user;
    QString password;
    QString odbcDriver = defaultOdbcDriver();
    // Off only for an old server that cannot encrypt: the password then crosses the network in the clear.
    bool encrypted = true;

    static QString defaultOdbcDriver();
    Engine engine() const;
    // The folder named after "sqlite:", made absolute against the working folder.
    QString sqliteFolder() const;
    QString sqliteDatabaseFile() const;
    QString sqliteMasterFile() const;
};

inline constexpr auto kMasterDatabase = "ETA_MASTERV8";
inline constexpr auto kSqlitePrefix = "sqlite:";

} // namespace db
