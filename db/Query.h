#pragma once

#include "db/RowSet.h"

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class Connection;

// A T-SQL statement with named ":p" parameters on one connection. Values are bound by name and kept
// until the statement changes, so a prepared insert can run many times with new values.
// open() reads the whole result; execute() runs a statement without result and returns the rows
// it changed. Every failure throws SqlError with the server's text.
class Query
{
public:
    explicit Query(Connection& connection, QString tsql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setStatement(QString tsql);
    const QString& statement() const { return m_tsql; }
    Connection& connection() const { return m_connection; }

    Query& bindInt(const QString& name, qint32 value);
    Query& bindDouble(const QString& name, double value);
    Query& bindFloat(const QString& name, float value);
    Query& bindText(const QString& name, const QString& value);
    Query& bindDateTime(const QString& name, const QDateTime& value);

    RowSet open();
    int execute();

    QStringList parameterNames() const { return placeholders(m_tsql); }
    // The ":name" placeholders of a statement in order of first appearance, outside quotes and brackets.
    static QStringList placeholders(const QString& sql);

private:
    QSqlQuery& prepared();
    void run(const QString& operation);
    RowSet readAll();
    [[noreturn]] void fail(const QString& operation, const QString& message) const;

    Connection& m_connection;
    QString m_tsql;
    QMap<QString, QVariant> m_values;
    std::unique_ptr<QSqlQuery> m_query;
    int m_preparedGeneration = -1;
};

} // namespace db
