#pragma once

#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

namespace sqlite {

// SQLite hands results over without their columns' declared types. They are asked of SQLite itself,
// once per statement text: the statement becomes a temporary view (its parameters NULL), and a
// view's column carries the declared type of the table column it comes from, through renaming,
// table aliases, joins, * and UNION. A computed column has no declared type; a CAST around the whole
// of it names one.
class ResultTypes
{
public:
    // Once per prepared statement that returns rows, before it is prepared: when a table was
    // created or changed since the statements were typed (by this connection or by another
    // program), they are typed again, and SQLite reads the changed schema before the driver
    // describes the statement's columns (the ODBC driver does so when preparing).
    // Within a transaction once: no other connection can change the schema while this one holds
    // the write lock.
    void followSchema(Connection& connection);
    void transactionBegun() { m_followedInTransaction = false; }
    static bool returnsRows(const QString& engineSql);
    // The declared kinds of the result columns of ENGINE_SQL by position (Unknown for a computed
    // column), or none when SQLite cannot make a view of it. NAMES are the result's column names:
    // a result whose columns differ from the typed ones is typed again.
    QList<ColumnKind> kinds(Connection& connection, const QString& engineSql, const QStringList& names);
    void forget();
    // Grows with every forget(), so that a statement holding kinds knows to ask again.
    int generation() const { return m_generation; }

    // The items of a SELECT's list (the first SELECT of a UNION), split at the commas outside
    // parentheses, quotes and brackets.
    static QStringList selectItems(const QString& sql);
    // The kind a select item's outermost CAST names ("CAST(x AS VARCHAR(9)) AS Y"), else Unknown.
    static ColumnKind castKind(const QString& item);

private:
    struct Typed
    {
        QStringList names;
        QList<ColumnKind> kinds;
    };

    static QStringList schemas(Connection& connection);
    static QString schemaVersion(Connection& connection);

    QHash<QString, Typed> m_byStatement;
    QString m_schemaVersion;
    int m_generation = 0;
    bool m_followedInTransaction = false;
};

} // namespace sqlite

} // namespace db
