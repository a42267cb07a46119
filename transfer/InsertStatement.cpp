/*
 * Collects an INSERT's columns in order, each with the text written for its value and, for a
 * parameter, its name, then turns that list into SQL text. sql(rows) writes one or many value
 * tuples from the same entries. The name lists let callers bind what the text refers to.
 */
#include "transfer/InsertStatement.h"

namespace transfer {

namespace {

// Doubles each single quote, so O'Neil is written 'O''Neil'. An empty value gives ''.
QString quoted(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

InsertStatement::InsertStatement(QString table, Style style) : m_table(std::move(table)), m_style(style) {}

InsertStatement& InsertStatement::add(const QString& column, const QString& value, const QString& parameter)
{
    m_entries.append({column, value, parameter});
    return *this;
}

InsertStatement& InsertStatement::param(const QString& column, const QString& name)
{
    // The value text is ":" plus the name. The name is kept as well so that the multi-row form can
    // rename it.
    return add(column, QLatin1Char(':') + name, name);
}

InsertStatement& InsertStatement::integer(const QString& column, qint64 value)
{
    return add(column, QString::number(value));
}

InsertStatement& InsertStatement::text(const QString& column, const QString& value)
{
    return add(column, quoted(value));
}

InsertStatement& InsertStatement::date(const QString& column, const QString& isoDate)
{
    return add(column, quoted(isoDate));
}

QStringList InsertStatement::columns() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names.append(entry.column);
    return names;
}

QStringList InsertStatement::values() const
{
    QStringList texts;
    for (const Entry& entry : m_entries)
        texts.append(entry.value);
    return texts;
}

// Lists each name once, in first-use order, whereas parameterCount counts every parameter entry,
// repeats included.
QStringList InsertStatement::parameterNames() const
{
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (!entry.parameter.isEmpty() && !names.contains(entry.parameter))
            names.append(entry.parameter);
    }
    return names;
}

QString InsertStatement::sql() const
{
    return sql(0);
}

QString InsertStatement::rowParameter(const QString& name, int row)
{
    return name + QLatin1Char('_') + QString::number(row);
}

int InsertStatement::parameterCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [](const Entry& entry) { return !entry.parameter.isEmpty(); }));
}

// rows 0: one row of values with the parameters named as they were given.
QString InsertStatement::sql(int rows) const
{
    const bool bracketed = m_style == Style::Bracketed;
    QStringList names = columns();
    if (bracketed) {
        for (QString& name : names)
            name = QLatin1Char('[') + name + QLatin1Char(']');
    }
    QStringList tuples;
    // With rows 0 one tuple is still written. From one row on, each parameter becomes :name_r
    // while literals repeat unchanged: two rows of (:pTar,0) give (:pTar_0,0),(:pTar_1,0).
    for (int row = 0; row < qMax(1, rows); ++row) {
        QStringList values;
        for (const Entry& entry : m_entries) {
            if (entry.parameter.isEmpty() || rows == 0)
                values.append(entry.value);
            else
                values.append(QLatin1Char(':') + rowParameter(entry.parameter, row));
        }
        tuples.append(QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    // Only the bracketed style ends the text with a semicolon.
    return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES ") + tuples.join(QLatin1Char(',')) + (bracketed ? QStringLiteral(";") : QString());
}

} // namespace transfer
