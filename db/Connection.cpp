#include "db/Connection.h"

#include "db/SqlError.h"
#include "db/SqliteDialect.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
bool g_sqliteOverOdbc = false;

QString sqlErrorText(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}
} // namespace

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::setSqliteOverOdbc(bool viaOdbc)
{
    g_sqliteOverOdbc = viaOdbc;
}

bool Connection::sqliteOverOdbc()
{
    return g_sqliteOverOdbc;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name))
        database().close();
}

void Connection::open(const ConnectionSettings& settings)
{
    close();
    ++m_generation;
    m_engine = settings.engine();
    if (m_engine == Engine::Sqlite)
        openSqlite(settings);
    else
        openSqlServer(settings);
}

QString Connection::odbcBraced(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString Connection::sqlServerConnectionText(const ConnectionSettings& s)
{
    QString text = QLatin1String("DRIVER=") + odbcBraced(s.odbcDriver) + QLatin1String(";SERVER=") +
                   odbcBraced(s.server) + QLatin1String(";DATABASE=") + odbcBraced(s.database) +
                   QLatin1String(";UID=") + odbcBraced(s.user) + QLatin1String(";PWD=") + odbcBraced(s.password) +
                   QLatin1Char(';');
    if (s.odbcDriver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive))
        text += QLatin1String("TDS_Version=auto;ClientCharset=UTF-8;");
    return text;
}

void Connection::openSqlServer(const ConnectionSettings& settings)
{
    QSqlDatabase db = useDriver(QStringLiteral("QODBC"));
    // User and password go braced into the connection text; Qt would append them unquoted.
    db.setDatabaseName(sqlServerConnectionText(settings));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1")
                             .arg(kLoginTimeoutSeconds));
    openDatabase();
}

void Connection::openSqlite(const ConnectionSettings& settings)
{
    // The database name becomes a file name: it must not lead out of the folder.
    if (settings.database.contains(QLatin1Char('/')) || settings.database.contains(QLatin1Char('\\')) ||
        settings.database.contains(QLatin1String("..")))
        throw SqlError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(settings.database),
                       QStringLiteral("Bağlantı açılamadı"));
    const QString file = settings.sqliteDatabaseFile();
    // SQLite would create a missing file silently; a missing database is an error like on a server.
    if (!QFileInfo::exists(file))
        throw SqlError(QStringLiteral("Veritabanı bulunamadı: %1").arg(file), QStringLiteral("Bağlantı açılamadı"));
    if (g_sqliteOverOdbc) {
        QSqlDatabase db = useDriver(QStringLiteral("QODBC"));
        db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file));
    } else {
        QSqlDatabase db = useDriver(QStringLiteral("QSQLITE"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kStatementTimeoutSeconds * 1000));
    }
    openDatabase();
    attachMaster(settings.sqliteMasterFile());
}

// The entry is kept while the driver stays the same, so queries made on it are not orphaned.
QSqlDatabase Connection::useDriver(const QString& driver)
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.driverName() == driver) {
            db.setConnectOptions();
            return db;
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    return QSqlDatabase::addDatabase(driver, m_name);
}

void Connection::openDatabase()
{
    QSqlDatabase db = database();
    if (!db.open())
        throw SqlError(sqlErrorText(db.lastError()), QStringLiteral("Bağlantı açılamadı"));
}

void Connection::attachMaster(const QString& masterFile)
{
    if (!QFileInfo::exists(masterFile)) {
        close();
        throw SqlError(QStringLiteral("Veritabanı bulunamadı: %1").arg(masterFile), QStringLiteral("Bağlantı açılamadı"));
    }
    QString quoted = masterFile;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    QSqlQuery query(database());
    const QString sql = QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(quoted, QLatin1String(kMasterDatabase));
    if (!query.exec(sql)) {
        const QString text = sqlErrorText(query.lastError());
        close();
        throw SqlError(text, QStringLiteral("Ana veritabanı bağlanamadı"), sql);
    }
}

QString Connection::toEngineSql(const QString& tsql) const
{
    return m_engine == Engine::Sqlite ? sqlite::rewrite(tsql) : tsql;
}

} // namespace db
