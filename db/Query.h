#pragma once

#include "db/FailureText.h"
#include "db/RowSet.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class Connection;
struct StatementEvent;

// A T-SQL statement with named ":p" parameters on one connection. The placeholders are found once,
// when the statement is set; each run then needs every parameter bound anew, so a prepared insert
// can run many times and a value left out is an error naming it, never the previous run's value.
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
    Query& bindInt64(const QString& name, qint64 value);
    Query& bindDouble(const QString& name, double value);
    Query& bindFloat(const QString& name, float value);
    Query& bindText(const QString& name, const QString& value);
    Query& bindDateTime(const QString& name, const QDateTime& value);
    // NULL of the given kind (Integer, Float, Text or DateTime), typed so that every driver can send it.
    Query& bindNull(const QString& name, ColumnKind kind);

    RowSet open();
    int execute();
    // Lets go of the prepared statement; the next run prepares it again.
    void release();

    QStringList parameterNames() const;
    // The ":name" placeholders of a statement in order of first appearance, outside quotes and brackets.
    static QStringList placeholders(const QString& sql);
    // SQL with every placeholder replaced by NULL, for a statement only compiled, never run.
    static QString placeholdersAsNull(const QString& sql);

private:
    struct Parameter
    {
        QString name;
        QString placeholder;
        QVariant value;
        bool bound = false;
    };

    Query& bind(const QString& name, QVariant value);
    StatementEvent event() const;
    QSqlQuery& prepared(Doing doing);
    void run(Doing doing);
    void bindAll(QSqlQuery& query, Doing doing);
    RowSet readAll();
    const QList<ColumnKind>& declaredKinds(const QStringList& names);
    void afterSchemaChange();
    [[noreturn]] void fail(Doing doing, const QString& driverText) const;
    [[noreturn]] void refuse(Doing doing, const QString& cause) const;

    Connection& m_connection;
    QString m_tsql;
    QList<Parameter> m_parameters;
    QHash<QString, qsizetype> m_parameterIndex;
    std::unique_ptr<QSqlQuery> m_query;
    int m_preparedGeneration = -1;
    // The declared kinds of the result columns on SQLite, as of the result types' generation.
    QString m_engineSql;
    QStringList m_typedNames;
    QList<ColumnKind> m_typedKinds;
    int m_typedGeneration = -1;
};

} // namespace db
