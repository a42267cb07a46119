#include "db/Connection.h"

#include "db/Query.h"
#include "db/SqlError.h"
#include "db/SqliteDialect.h"
#include "db/StatementObserver.h"
#include "db/TableColumns.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace db {

namespace {
bool g_sqliteOverOdbc = false;

const QString kOpenFailed = QStringLiteral("Bağlantı açılamadı");
const QString kBeginFailed = QStringLiteral("İşlem başlatılamadı");
const QString kCommitFailed = QStringLiteral("İşlem kaydedilemedi");

// The embedded engine set up as a server would behave: a commit is on disk when it returns
// (WAL with full sync, for the database and the attached master), a second writer waits for
// the lock, and foreign keys hold.
QStringList sqliteSettings(bool withMaster)
{
    QStringList settings = {
        QStringLiteral("PRAGMA busy_timeout = %1").arg(Connection::kStatementTimeoutSeconds * 1000),
        QStringLiteral("PRAGMA foreign_keys = ON"),
    };
    QStringList schemas = {QStringLiteral("main")};
    if (withMaster)
        schemas.append(QLatin1String(kMasterDatabase));
    for (const QString& schema : schemas) {
        settings.append(QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(schema));
        settings.append(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(schema));
    }
    return settings;
}
} // namespace

Connection::Connection(QString name, Role role) : m_name(std::move(name)), m_role(role) {}

QString Connection::roleName() const
{
    return m_role == Role::Vega ? QStringLiteral("VEGA") : QStringLiteral("ETA");
}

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
    m_inTransaction = false;
    m_files.clear();
    for (Query* query : std::as_const(m_queries))
        query->release();
    if (QSqlDatabase::contains(m_name))
        database().close();
}

void Connection::open(const ConnectionSettings& settings)
{
    close();
    ++m_generation;
    m_resultTypes.forget();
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
    // A driver that is refused encryption gives up before the login packet leaves.
    if (s.odbcDriver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive)) {
        text += QLatin1String("TDS_Version=auto;ClientCharset=UTF-8;");
        text += s.encrypted ? QLatin1String("Encryption=require;") : QLatin1String("Encryption=off;");
    } else {
        text += s.encrypted ? QLatin1String("Encrypt=yes;") : QLatin1String("Encrypt=no;");
    }
    return text;
}

void Connection::openSqlServer(const ConnectionSettings& settings)
{
    QSqlDatabase db = useDriver(QStringLiteral("QODBC"));
    // User and password go braced into the connection text; Qt would append them unquoted.
    db.setDatabaseName(sqlServerConnectionText(settings));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutSeconds));
    openDatabase();
}

void Connection::openSqlite(const ConnectionSettings& settings)
{
    // The database name becomes a file name: it must not lead out of the folder.
    if (settings.database.contains(QLatin1Char('/')) || settings.database.contains(QLatin1Char('\\')) ||
        settings.database.contains(QLatin1String("..")))
        throw SqlError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(settings.database), kOpenFailed);
    const QString file = settings.sqliteDatabaseFile();
    // SQLite would create a missing file silently; a missing database is an error like on a server.
    if (!QFileInfo::exists(file))
        throw SqlError(QStringLiteral("Veritabanı bulunamadı: %1").arg(file), kOpenFailed);
    if (g_sqliteOverOdbc) {
        QSqlDatabase db = useDriver(QStringLiteral("QODBC"));
        db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file));
    } else {
        QSqlDatabase db = useDriver(QStringLiteral("QSQLITE"));
        db.setDatabaseName(file);
    }
    openDatabase();
    rememberFile(file, settings.database);
    try {
        const bool withMaster = m_role == Role::Eta;
        if (withMaster) {
            attachMaster(settings.sqliteMasterFile());
            rememberFile(settings.sqliteMasterFile(), QLatin1String(kMasterDatabase));
        }
        for (const QString& pragma : sqliteSettings(withMaster))
            runStatement(pragma, kOpenFailed);
    } catch (...) {
        close();
        throw;
    }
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
        throw SqlError(serverText(db.lastError()), kOpenFailed);
}

void Connection::attachMaster(const QString& masterFile)
{
    if (!QFileInfo::exists(masterFile))
        throw SqlError(QStringLiteral("Veritabanı bulunamadı: %1").arg(masterFile), kOpenFailed);
    QString quoted = masterFile;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    runStatement(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(quoted, QLatin1String(kMasterDatabase)),
                 QStringLiteral("Ana veritabanı bağlanamadı"));
}

StatementEvent Connection::transactionEvent(const QString& tsql) const
{
    StatementEvent event;
    event.connection = roleName();
    event.statement = tsql;
    return event;
}

void Connection::beginTransaction()
{
    if (!isOpen())
        throw SqlError(QStringLiteral("Veritabanı bağlantısı açık değil."), kBeginFailed);
    if (m_inTransaction) {
        throw SqlError(QStringLiteral("%1 bağlantısında bir işlem zaten açık; iç içe işlem açılamaz.").arg(m_name),
                       kBeginFailed);
    }
    StatementObservers::observe([this] { return transactionEvent(QStringLiteral("BEGIN TRANSACTION")); },
                                [this] { return startTransaction(); }, [](int) { return qint64(-1); });
    m_inTransaction = true;
    m_resultTypes.transactionBegun();
}

int Connection::startTransaction()
{
    if (m_engine == Engine::Sqlite) {
        runStatement(QStringLiteral("BEGIN IMMEDIATE"), kBeginFailed);
    } else {
        QSqlDatabase db = database();
        if (!db.transaction())
            throw SqlError(serverText(db.lastError()), kBeginFailed);
    }
    return 0;
}

// A commit that fails leaves nothing half done: the transaction is rolled back and the error raised.
void Connection::commitTransaction()
{
    if (!m_inTransaction)
        throw SqlError(QStringLiteral("%1 bağlantısında açık işlem yok.").arg(m_name), kCommitFailed);
    try {
        checkFilesUnchanged();
        StatementObservers::observe([this] { return transactionEvent(QStringLiteral("COMMIT TRANSACTION")); },
                                    [this] { return endTransaction(true); }, [](int) { return qint64(-1); });
        m_inTransaction = false;
    } catch (...) {
        rollbackTransaction();
        throw;
    }
}

// Never throws: it runs from destructors. The observers hear of it after the fact only, so none
// of them can keep it from happening.
void Connection::rollbackTransaction()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!isOpen())
        return;
    try {
        endTransaction(false);
        if (StatementObservers::any())
            StatementObservers::finished(transactionEvent(QStringLiteral("ROLLBACK TRANSACTION")));
    } catch (...) {
    }
}

int Connection::endTransaction(bool commit)
{
    QString failure;
    if (m_engine == Engine::Sqlite) {
        QSqlQuery query(database());
        if (!query.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
            failure = serverText(query.lastError());
    } else {
        QSqlDatabase db = database();
        if (!(commit ? db.commit() : db.rollback()))
            failure = serverText(db.lastError());
    }
    if (!failure.isEmpty())
        throw SqlError(failure, commit ? kCommitFailed : QStringLiteral("İşlem geri alınamadı"));
    return 0;
}

void Connection::rememberFile(const QString& path, const QString& database)
{
    m_files.append({path, database, FileIdentity::of(path)});
}

void Connection::checkFilesUnchanged() const
{
    for (const OpenedFile& file : m_files) {
        if (FileIdentity::of(file.path) == file.identity && file.identity)
            continue;
        const QString side = file.database == QLatin1String(kMasterDatabase)
                                 ? QStringLiteral("ETA ana veritabanı")
                                 : roleName() + QStringLiteral(" veritabanı");
        throw SqlError(
            QStringLiteral("%1 (%2) dosyası açıldıktan sonra silindi ya da yerine başka bir dosya kondu: %3\n"
                           "Son işlem kaydedilmedi; bağlantıyı yeniden açın.")
                .arg(side, file.database, QDir::toNativeSeparators(file.path)),
            kCommitFailed);
    }
}

// Runs a statement of the connection's own upkeep, unprepared.
void Connection::runStatement(const QString& sql, const QString& operation)
{
    QSqlQuery query(database());
    if (!query.exec(sql))
        throw SqlError(serverText(query.lastError()), operation, sql);
}

QString Connection::toEngineSql(const QString& tsql) const
{
    return m_engine == Engine::Sqlite ? sqlite::rewrite(tsql) : tsql;
}

} // namespace db
