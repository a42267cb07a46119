/*
 * Builds parameterised INSERT text and tracks the integer keys the database gives to rows the demo
 * writers insert. A KeySequence reads the current highest key once and is advanced by next() after
 * each insert. verify() then reads the maximum again to confirm that both counts agree.
 */
#include "tools/demo/DemoSql.h"

#include "db/Query.h"
#include "db/SqlError.h"

namespace demo {

QString DemoSql::insertInto(const QString& table, const QStringList& columns)
{
    QStringList names;
    QStringList values;
    // For {"A","B?","[SEL]"} this gives the columns A,B,[SEL] and the values
    // :A,NULLIF(:B,''),:SEL.
    for (QString column : columns) {
        const bool nullable = column.endsWith(QLatin1Char('?'));
        if (nullable)
            column.chop(1);
        QString placeholder = column;
        placeholder.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        placeholder.prepend(QLatin1Char(':'));
        names.append(column);
        values.append(nullable ? QStringLiteral("NULLIF(%1,'')").arg(placeholder) : placeholder);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

int DemoSql::maxKey(db::Connection& connection, const QString& table, const QString& keyColumn)
{
    db::Query query(connection, QStringLiteral("SELECT MAX(%1) AS MAXKEY FROM %2").arg(keyColumn, table));
    const db::RowSet rows = query.open();
    return rows.isEmpty() ? 0 : rows.row(0).integer(QStringLiteral("MAXKEY"));
}

KeySequence::KeySequence(db::Connection& connection, QString table, QString keyColumn)
    : m_connection(connection), m_table(std::move(table)), m_keyColumn(std::move(keyColumn))
{
    m_last = DemoSql::maxKey(m_connection, m_table, m_keyColumn);
}

int KeySequence::next()
{
    return ++m_last;
}

void KeySequence::verify() const
{
    const int found = DemoSql::maxKey(m_connection, m_table, m_keyColumn);
    // A mismatch means some insert got a key other than the previous one plus one, so keys handed
    // out by next() may point at other rows; hence the throw.
    if (found != m_last)
        throw db::SqlError(
            QStringLiteral("%1 tablosunun anahtarları beklenen sırayla verilmedi (beklenen %2, bulunan %3).")
                .arg(m_table)
                .arg(m_last)
                .arg(found),
            QStringLiteral("Demo verisi yazılamadı"));
}

} // namespace demo
