#include "db/Connection.h"

#include "db/LockWait.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/SqliteDialect.h"
#include "db/SqliteFile.h"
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

// The embedded engine set up as a server would behave: a commit is on disk when it returns
// (WAL with full sync, for the database and the attached master), a second writer waits for
// the lock (in short tries, see LockWait), and foreign keys hold. A read-only connection leaves
// the files' journal settings as they are.
QStringList sqliteSettings(bool withMaster, FileAccess access)
{
    QStringList settings = {QStringLiteral("PRAGMA foreign_keys = ON")};
    if (access == FileAccess::ReadOnly)
        return settings;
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

DatabaseSide Connection::side(const QString& statement) const
{
    if (m_role == Role::Eta && statement.contains(QLatin1String(kMasterDatabase), Qt::CaseInsensitive))
        return masterSide();
    return {roleName(), m_settings.database, m_settings.server};
}

DatabaseSide Connection::masterSide() const
{
    return {QStringLiteral("ETA ana"), QLatin1String(kMasterDatabase), m_settings.server};
}

void Connection::fail(Doing doing, const QString& driverText, const QString& statement) const
{
    failOn(side(statement), doing, driverText, statement);
}

void Connection::failOn(const DatabaseSide& side, Doing doing, const QString& driverText, const QString& statement)
{
    throw SqlError(failureMessage(side, doing, driverText), failureSentence(side, doing), statement);
}

void Connection::refuse(Doing doing, const QString& cause) const
{
    throw SqlError(failureMessageWithCause(side(), doing, cause), failureSentence(side(), doing));
}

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
    m_settings = settings;
    m_settings.password.clear();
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
    openDatabase(side());
}

void Connection::openSqlite(const ConnectionSettings& settings)
{
    // The database name becomes a file name: it must not lead out of the folder.
    if (settings.database.contains(QLatin1Char('/')) || settings.database.contains(QLatin1Char('\\')) ||
        settings.database.contains(QLatin1String("..")))
        refuse(Doing::Connect, QStringLiteral("geçersiz veritabanı adı"));
    const bool withMaster = m_role == Role::Eta;
    const QString file = settings.sqliteDatabaseFile();
    const QString master = settings.sqliteMasterFile();
    // Each file is looked at before SQLite opens it, so that a damaged one is named as itself.
    sqlite::checkDatabaseFile(file, side(), settings.access);
    if (withMaster)
        sqlite::checkDatabaseFile(master, masterSide(), settings.access);
    const QString name = sqlite::openName(file, settings.access);
    if (g_sqliteOverOdbc) {
        QSqlDatabase db = useDriver(QStringLiteral("QODBC"));
        // The driver waits for locks by its own timeout, which a busy_timeout statement does not change.
        db.setDatabaseName(
            QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=%2;").arg(name).arg(LockWait::kTrySeconds * 1000));
    } else {
        QSqlDatabase db = useDriver(QStringLiteral("QSQLITE"));
        db.setDatabaseName(name);
        if (settings.access == FileAccess::ReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    }
    openDatabase(side());
    rememberFile(file, settings.database);
    try {
        // The short busy timeout first: a lock met while opening is waited for like any other.
        runStatement(QStringLiteral("PRAGMA busy_timeout = %1").arg(LockWait::kTrySeconds * 1000), Doing::Connect,
                     side());
        runStatement(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master"), Doing::Connect, side());
        if (withMaster) {
            attachMaster(sqlite::openName(master, settings.access));
            rememberFile(master, QLatin1String(kMasterDatabase));
        }
        for (const QString& pragma : sqliteSettings(withMaster, settings.access))
            runStatement(pragma, Doing::Connect, side());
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

void Connection::openDatabase(const DatabaseSide& side)
{
    QSqlDatabase db = database();
    if (!db.open())
        failOn(side, Doing::Connect, serverText(db.lastError()));
}

void Connection::attachMaster(const QString& masterName)
{
    QString quoted = masterName;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString master = QLatin1String(kMasterDatabase);
    runStatement(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(quoted, master), Doing::Connect, masterSide());
    runStatement(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(master), Doing::Connect, masterSide());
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
        refuse(Doing::Begin, QStringLiteral("veritabanı bağlantısı açık değil"));
    if (m_inTransaction)
        refuse(Doing::Begin, QStringLiteral("bağlantıda bir işlem zaten açık; iç içe işlem açılamaz"));
    StatementObservers::observe([this] { return transactionEvent(QStringLiteral("BEGIN TRANSACTION")); },
                                [this] { return startTransaction(); }, [](int) { return qint64(-1); });
    m_inTransaction = true;
    m_resultTypes.transactionBegun();
}

int Connection::startTransaction()
{
    if (m_engine == Engine::Sqlite) {
        runStatement(QStringLiteral("BEGIN IMMEDIATE"), Doing::Begin, side());
    } else {
        QSqlDatabase db = database();
        if (!db.transaction())
            fail(Doing::Begin, serverText(db.lastError()));
    }
    return 0;
}

// A commit that fails leaves nothing half done: the transaction is rolled back and the error raised.
void Connection::commitTransaction()
{
    if (!m_inTransaction)
        refuse(Doing::Commit, QStringLiteral("bağlantıda açık işlem yok"));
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
    const Doing doing = commit ? Doing::Commit : Doing::Rollback;
    if (m_engine == Engine::Sqlite) {
        runStatement(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), doing, side());
    } else {
        QSqlDatabase db = database();
        if (!(commit ? db.commit() : db.rollback()))
            fail(doing, serverText(db.lastError()));
    }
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
        const DatabaseSide changed = file.database == QLatin1String(kMasterDatabase) ? masterSide() : side();
        throw SqlError(failureMessageWithCause(changed, Doing::Commit,
                                               QStringLiteral("dosya açıldıktan sonra silindi ya da yerine başka bir "
                                                              "dosya kondu: %1; bağlantıyı yeniden açın")
                                                   .arg(QDir::toNativeSeparators(file.path))),
                       failureSentence(changed, Doing::Commit));
    }
}

// Runs a statement of the connection's own upkeep, unprepared. Another program's lock is waited
// for outside a transaction, and at its start and commit, where SQLite lets a step be tried again.
void Connection::runStatement(const QString& sql, Doing doing, const DatabaseSide& side)
{
    QSqlQuery query(database());
    const bool mayRetry = m_engine == Engine::Sqlite && (!m_inTransaction || doing == Doing::Commit);
    LockWait wait(side, mayRetry);
    while (!query.exec(sql)) {
        const QString text = serverText(query.lastError());
        if (!wait.tryAgain(text))
            failOn(side, doing, text, sql);
    }
}

QString Connection::toEngineSql(const QString& tsql) const
{
    return m_engine == Engine::Sqlite ? sqlite::rewrite(tsql) : tsql;
}

} // namespace db
