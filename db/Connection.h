#pragma once

#include "db/ConnectionSettings.h"
#include "db/FailureText.h"
#include "db/FileIdentity.h"
#include "db/ResultTypes.h"
#include "db/RowSet.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace db {

class Query;
struct StatementEvent;

// One named database connection: SQL Server through ODBC, or a SQLite file. Statements are
// written in T-SQL; toEngineSql() adapts them for SQLite.
class Connection
{
public:
    static constexpr int kLoginTimeoutSeconds = 30;
    static constexpr int kStatementTimeoutSeconds = 40;

    // ETA's master database sits on the ETA server: only an ETA connection reaches it (on SQLite
    // it is attached to ETA connections only, as a VEGA server elsewhere could not see it).
    enum class Role
    {
        Eta,
        Vega
    };

    Connection(QString name, Role role);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes the connection first (nothing happens when it is closed), then opens it anew.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;

    const QString& name() const { return m_name; }
    Role role() const { return m_role; }
    // "ETA" or "VEGA", as support reads it in the statement trace.
    QString roleName() const;
    Engine engine() const { return m_engine; }
    // Grows with every open, so queries prepared on an earlier session prepare again.
    int generation() const { return m_generation; }
    QSqlDatabase database() const;
    QString toEngineSql(const QString& tsql) const;

    // The database a statement works on, for the operator's message: ETA's master database for a
    // statement that names it on an ETA connection, else the connection's own.
    DatabaseSide side(const QString& statement = {}) const;
    DatabaseSide masterSide() const;
    // Throws SqlError: the Turkish sentence naming the side and what was being done, then the
    // driver's text.
    [[noreturn]] void fail(Doing doing, const QString& driverText, const QString& statement = {}) const;
    [[noreturn]] static void failOn(const DatabaseSide& side, Doing doing, const QString& driverText,
                                    const QString& statement = {});
    // The same for a fault the program found itself, in its own words.
    [[noreturn]] void refuse(Doing doing, const QString& cause) const;

    // One transaction at a time: a second begin while one is open is refused, on every engine,
    // so an inner commit can never end the outer work. On SQLite the write lock is taken at the
    // start, and another writer waits for it (busy timeout) instead of failing.
    void beginTransaction();
    // A commit that fails leaves nothing half done: the transaction is rolled back and the error
    // raised. On SQLite a commit is refused when a database file was replaced or deleted since the
    // open: the writes would land in a file nobody reads any more.
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_inTransaction; }

    // The declared types of SQLite results, by statement; a schema change through the connection
    // forgets them.
    sqlite::ResultTypes& resultTypes() { return m_resultTypes; }

    // A query's prepared statement is let go before its connection closes: a driver left with
    // unfinished statements may refuse to disconnect (the SQLite ODBC driver does) and keep the
    // database open.
    void addQuery(Query* query) { m_queries.insert(query); }
    void removeQuery(Query* query) { m_queries.remove(query); }

    // The ODBC connection text for SQL Server, every value in braces.
    static QString sqlServerConnectionText(const ConnectionSettings& settings);
    static QString odbcBraced(const QString& value);

    // Tests run the SQLite files through the SQLite ODBC driver as well, so that the code path
    // production uses (Qt's ODBC driver) is exercised.
    static void setSqliteOverOdbc(bool viaOdbc);
    static bool sqliteOverOdbc();

private:
    void openSqlServer(const ConnectionSettings& settings);
    void openSqlite(const ConnectionSettings& settings);
    QSqlDatabase useDriver(const QString& driver);
    void openDatabase(const DatabaseSide& side);
    void attachMaster(const QString& masterName);
    void runStatement(const QString& sql, Doing doing, const DatabaseSide& side);
    StatementEvent transactionEvent(const QString& tsql) const;
    int startTransaction();
    int endTransaction(bool commit);
    void rememberFile(const QString& path, const QString& database);
    void checkFilesUnchanged() const;

    QString m_name;
    Role m_role;
    Engine m_engine = Engine::SqlServer;
    // What the connection was opened with, the password left out.
    ConnectionSettings m_settings;
    int m_generation = 0;
    bool m_inTransaction = false;
    sqlite::ResultTypes m_resultTypes;
    QSet<Query*> m_queries;

    // The database files an embedded connection has open, as they were when it opened them.
    struct OpenedFile
    {
        QString path;
        QString database;
        std::optional<FileIdentity> identity;
    };
    QList<OpenedFile> m_files;
};

} // namespace db
