/*
 * Helpers for scanning T-SQL text: what opens a quoted part, where it closes, and a parameter cast
 * to a fixed text width.
 */
#include "db/SqlText.h"

namespace db::sqltext {

bool opensQuoted(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[');
}

qsizetype quotedEnd(const QString& sql, qsizetype at)
{
    const QChar opening = sql.at(at);
    // '[' closes with ']', a quote with the same quote; indexOf yields -1 when it is not closed.
    return sql.indexOf(opening == QLatin1Char('[') ? QLatin1Char(']') : opening, at + 1);
}

QString longTextParameter(const QString& name)
{
    return QStringLiteral("CAST(:%1 AS NVARCHAR(%2))").arg(name).arg(kLongTextWidth);
}

} // namespace db::sqltext
