#pragma once

#include <QString>

namespace db {

enum class Engine
{
    SqlServer,
    Sqlite
};

// How an embedded database file is opened; on a server the login's rights decide.
enum class FileAccess
{
    ReadWrite,
    // Commands that only read: nothing is written, not even to a file's header.
    ReadOnly,
    // An empty file becomes a database: the demo generator and the schema set-up.
    CreateFromEmpty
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
    FileAccess access = FileAccess::ReadWrite;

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
