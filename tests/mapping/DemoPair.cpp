/*
 * Gives each test its own copy of a generated demo folder holding the master, ETA and Vega SQLite
 * databases, with both mapping tables dropped from the master. The pristine folder is generated on
 * first use and kept for the rest of the test program. Each DemoPair copies the three database
 * files into its own folder and opens one ETA and one Vega connection on the copies.
 */
#include "DemoPair.h"

#include "db/Query.h"
#include "testsupport/SqliteFolder.h"
#include "tools/demo/DemoGenerator.h"

#include <QDir>
#include <QFile>

namespace {

// Index 0 is the master, 1 the ETA database and 2 the Vega database; pristineFolder and the
// settings accessors rely on this order.
const QStringList& databaseNames()
{
    static const QStringList names{QLatin1String(db::kMasterDatabase),
                                   demo::DemoGenerator::etaDatabaseName(demo::DemoOptions()),
                                   demo::DemoOptions().vegaDatabase};
    return names;
}

// Generated once, without the mapping tables, which a fresh server does not have.
QString pristineFolder()
{
    static QTemporaryDir dir;
    // The lambda runs only on the first call, as part of the static's initialization, so later
    // calls reuse the same generated folder.
    static const bool made = [] {
        demo::DemoGenerator::createSqliteFolder(dir.path(), demo::DemoOptions());
        db::ConnectionSettings settings;
        settings.server = QStringLiteral("sqlite:") + dir.path();
        settings.database = databaseNames().at(1);
        db::Connection eta(QStringLiteral("pristine"), db::Connection::Role::Eta);
        eta.open(settings);
        for (const QString& table : {QStringLiteral("KRV_VEGASTKGRUP"), QStringLiteral("KRV_VEGAMUHGRUP")})
            db::Query(eta, QStringLiteral("DROP TABLE ETA_MASTERV8.dbo.") + table).execute();
        return true;
    }();
    Q_UNUSED(made);
    return dir.path();
}

} // namespace

DemoPair::DemoPair()
    : m_folder(std::make_unique<testsupport::SqliteFolder>()),
      m_eta(QStringLiteral("demo-eta"), db::Connection::Role::Eta),
      m_vega(QStringLiteral("demo-vega"), db::Connection::Role::Vega)
{
    const QString source = pristineFolder();
    for (const QString& name : databaseNames()) {
        const QString file = name + QStringLiteral(".sqlite");
        // The target is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(m_folder->path()).filePath(file));
        QFile::copy(QDir(source).filePath(file), QDir(m_folder->path()).filePath(file));
    }
    m_eta.open(etaSettings());
    m_vega.open(vegaSettings());
}

DemoPair::~DemoPair() = default;

db::ConnectionSettings DemoPair::etaSettings() const
{
    return m_folder->settings(databaseNames().at(1));
}

db::ConnectionSettings DemoPair::vegaSettings() const
{
    return m_folder->settings(databaseNames().at(2));
}

QString DemoPair::folder() const
{
    return m_folder->path();
}

void DemoPair::run(db::Connection& connection, const QString& sql)
{
    db::Query(connection, sql).execute();
}

int DemoPair::count(db::Connection& connection, const QString& table)
{
    // The count query is expected to return one row with its count in column N.
    return db::Query(connection, QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)
        .open()
        .row(0)
        .integer(QStringLiteral("N"));
}
