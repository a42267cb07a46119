#pragma once

#include "db/ConnectionSettings.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder of empty SQLite database files, ETA's master database among them.
class SqliteFolder
{
public:
    explicit SqliteFolder(const QStringList& databases = {});

    QString path() const { return m_dir.path(); }
    void addDatabase(const QString& name) const;
    db::ConnectionSettings settings(const QString& database) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
