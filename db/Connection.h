#pragma once

#include "db/ConnectionSettings.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// One named database connection: SQL Server through ODBC, or a SQLite file with ETA's master
// database attached. Statements are written in T-SQL; toEngineSql() adapts them for SQLite.
class Connection
{
public:
    static constexpr int kLoginTimeoutSeconds = 30;
    static constexpr int kStatementTimeoutSeconds = 40;

    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes the connection first (nothing happens when it is closed), then opens it anew.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;

    const QString& name() const { return m_name; }
    Engine engine() const { return m_engine; }
    // Grows with every open, so queries prepared on an earlier session prepare again.
    int generation() const { return m_generation; }
    QSqlDatabase database() const;
    QString toEngineSql(const QString& tsql) const;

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
    void openDatabase();
    void attachMaster(const QString& masterFile);

    QString m_name;
    Engine m_engine = Engine::SqlServer;
    int m_generation = 0;
};

} // namespace db
