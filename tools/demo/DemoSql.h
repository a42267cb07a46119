#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace demo {

// Statement helpers of the demo writers. The statements are plain T-SQL with bound values, so the
// same writers fill SQLite files and a SQL Server.
class DemoSql
{
public:
    // "INSERT INTO table (A,B) VALUES (:A,:B)", each value bound by its column's name. A column given
    // as "B?" may hold NULL: its empty text is stored as NULL. "[NAME]" binds as :NAME.
    static QString insertInto(const QString& table, const QStringList& columns);
    // The highest key of a table, 0 when it is empty.
    static int maxKey(db::Connection& connection, const QString& table, const QString& keyColumn);
};

// Keys the server gives a freshly filled table: read the highest key once, count on from it, and
// check at the end that the server counted the same way.
class KeySequence
{
public:
    KeySequence(db::Connection& connection, QString table, QString keyColumn = QStringLiteral("IND"));
    int next();
    void verify() const;

private:
    db::Connection& m_connection;
    QString m_table;
    QString m_keyColumn;
    int m_last = 0;
};

} // namespace demo
