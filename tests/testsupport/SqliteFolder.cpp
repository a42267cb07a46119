/*
 * Creates SQLite database files in a temporary folder that lives as long as the object. The
 * constructor adds the master database before each named one, and settings addresses any file
 * there by the SQLite prefix plus the folder path and the database name.
 */
#include "testsupport/SqliteFolder.h"

#include "db/Connection.h"

#include <QFile>

namespace testsupport {

SqliteFolder::SqliteFolder(const QStringList& databases)
{
    addDatabase(QLatin1String(db::kMasterDatabase));
    for (const QString& name : databases)
        addDatabase(name);
}

// An empty file is no database to the program: each is opened once to become one.
void SqliteFolder::addDatabase(const QString& name) const
{
    QFile file(m_dir.filePath(name + QLatin1String(".sqlite")));
    // Append mode creates a missing file without truncating one that already exists.
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.close();
    db::ConnectionSettings created = settings(name);
    created.access = db::FileAccess::CreateFromEmpty;
    db::Connection(QStringLiteral("sqlite-folder"), db::Connection::Role::Vega).open(created);
}

db::ConnectionSettings SqliteFolder::settings(const QString& database) const
{
    db::ConnectionSettings settings;
    settings.server = QLatin1String(db::kSqlitePrefix) + m_dir.path();
    settings.database = database;
    return settings;
}

} // namespace testsupport
