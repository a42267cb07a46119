#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace transfer {

// Builds an INSERT of ETA's slip and line tables column by column, so that a long column list and its
// values cannot drift apart. A value is either a ":name" parameter or a literal written into the text.
class InsertStatement
{
public:
    enum class Style
    {
        Plain,     // INSERT INTO T (A,B) VALUES (:pA,0)
        Bracketed, // INSERT INTO T ([A],[B]) VALUES (:pA,0);
    };

    explicit InsertStatement(QString table, Style style = Style::Plain);

    InsertStatement& param(const QString& column, const QString& name);
    InsertStatement& integer(const QString& column, qint64 value);
    InsertStatement& text(const QString& column, const QString& value = {});
    // A date the server reads the same under every language setting, written yyyymmdd (19000101).
    InsertStatement& date(const QString& column, const QString& isoDate);

    QString sql() const;
    // The insert with ROWS rows of values: the parameters of row r are named rowParameter(name, r).
    QString sql(int rows) const;
    static QString rowParameter(const QString& name, int row);
    // The parameters one row of values binds.
    int parameterCount() const;
    const QString& table() const { return m_table; }
    QStringList columns() const;
    // The value of each column as written in the statement: ":pTar", "3", "''".
    QStringList values() const;
    QStringList parameterNames() const;

private:
    struct Entry
    {
        QString column;
        QString value;
        QString parameter;
    };

    InsertStatement& add(const QString& column, const QString& value, const QString& parameter = {});

    QString m_table;
    Style m_style;
    QList<Entry> m_entries;
};

} // namespace transfer
