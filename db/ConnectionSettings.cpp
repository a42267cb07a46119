/*
 * Picks the engine and the SQLite file paths from the server text. A "sqlite:" prefix, matched
 * without regard to case, selects SQLite, and the rest of the text names the folder.
 */
#include "db/ConnectionSettings.h"

#include <QDir>

namespace db {

QString ConnectionSettings::defaultOdbcDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ODBC Driver 18 for SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

Engine ConnectionSettings::engine() const
{
    return server.startsWith(QLatin1String(kSqlitePrefix), Qt::CaseInsensitive) ? Engine::Sqlite : Engine::SqlServer;
}

QString ConnectionSettings::sqliteFolder() const
{
    const QString folder = server.mid(int(qstrlen(kSqlitePrefix)));
    // Example: "sqlite:data" with /home/u as the working folder gives /home/u/data. An absolute
    // folder is kept as it is, and cleanPath drops "." and ".." parts.
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

QString ConnectionSettings::sqliteDatabaseFile() const
{
    return sqliteFolder() + QLatin1Char('/') + database + QLatin1String(".sqlite");
}

QString ConnectionSettings::sqliteMasterFile() const
{
    return sqliteFolder() + QLatin1Char('/') + QLatin1String(kMasterDatabase) + QLatin1String(".sqlite");
}

} // namespace db
