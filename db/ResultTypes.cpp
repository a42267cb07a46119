/*
 * Works out the declared column kinds of a SQLite statement's result and caches them by statement
 * text. followSchema compares SQLite's schema_version of each schema in use with the one last
 * seen; on a change it clears the cache and raises the generation. kinds() returns a cached entry
 * whose column names match; otherwise it makes a temporary view of the statement, with its
 * placeholders as NULL, and reads the view's table_info. Columns the view leaves Unknown are then
 * filled from an outermost CAST in the matching select item, found by splitting the select list at
 * its top-level commas.
 */
#include "db/ResultTypes.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "db/TableColumns.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace db::sqlite {

namespace {

constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;
// The temporary view's fixed name: viewKinds creates it and drops it again within the same call,
// so the name is free for the next statement.
const QString kView = QStringLiteral("velkoran_result_types");
// Statements built with literals could otherwise gather without end.
constexpr qsizetype kMostStatements = 4096;

// The characters that can continue an identifier or keyword, used to tell a whole word from part
// of a longer one.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isKeywordAt(const QString& sql, qsizetype at, QLatin1StringView keyword)
{
    // True only for the keyword as a whole word: neither the character before AT nor the one after
    // it may be a word character, so "FROMx" or "x_FROM" never match at the F.
    const qsizetype end = at + keyword.size();
    return (at == 0 || !isWordCharacter(sql.at(at - 1))) && end <= sql.size() &&
           QStringView(sql).mid(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0 &&
           (end == sql.size() || !isWordCharacter(sql.at(end)));
}

// Where the parenthesis opened at OPEN closes, quotes and brackets skipped; -1 when it does not.
qsizetype closingParenthesis(const QString& sql, qsizetype open)
{
    // The character at OPEN raises depth to 1, nested pairs raise and lower it, and the call
    // returns where it falls back to 0; for "(a(b)c)" opened at 0 that is index 6.
    int depth = 0;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (sqltext::opensQuoted(c)) {
            // A quoted part is jumped over whole, so a ')' inside 'a)' does not count; an unclosed
            // quote gives -1.
            i = sqltext::quotedEnd(sql, i);
            if (i < 0)
                return -1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The declared types of a view of the statement, as SQLite derives them, by position.
QList<ColumnKind> viewKinds(Connection& connection, const QString& engineSql)
{
    // Strips trailing blanks and one semicolon, which a view's body cannot end with.
    static const QRegularExpression tail(QStringLiteral("\\s*;?\\s*$"));
    if (!ResultTypes::returnsRows(engineSql))
        return {};
    // NULL in place of each placeholder lets the view be created without any bound values.
    QString body = Query::placeholdersAsNull(engineSql);
    body.remove(tail);
    QSqlQuery query(connection.database());
    // A statement SQLite cannot turn into a view gives no kinds, which kinds() then caches as
    // empty.
    if (!query.exec(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(kView, body)))
        return {};
    QList<ColumnKind> kinds;
    // Column 2 of table_info is the declared type; there is one row per view column, in order.
    if (query.exec(QStringLiteral("PRAGMA temp.table_info(%1)").arg(kView))) {
        while (query.next())
            kinds.append(declaredKind(query.value(2).toString()));
    }
    // Dropped whether or not table_info succeeded, so the view's name is free for the next call.
    query.exec(QStringLiteral("DROP VIEW temp.%1").arg(kView));
    return kinds;
}

} // namespace

QStringList ResultTypes::selectItems(const QString& sql)
{
    // A leading DISTINCT or ALL is skipped, so the first item starts after it.
    static const QRegularExpression start(QStringLiteral("^\\s*SELECT\\s+(?:DISTINCT\\s+|ALL\\s+)?"), kCaseless);
    const QRegularExpressionMatch match = start.match(sql);
    if (!match.hasMatch())
        return {};
    QStringList items;
    qsizetype from = match.capturedEnd();
    qsizetype i = from;
    for (; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Parentheses and quoted parts are skipped whole, so commas inside calls or literals never
        // split an item; an unclosed one yields no items.
        if (c == QLatin1Char('(') || sqltext::opensQuoted(c)) {
            const qsizetype end = c == QLatin1Char('(') ? closingParenthesis(sql, i) : sqltext::quotedEnd(sql, i);
            if (end < 0)
                return {};
            i = end;
        } else if (c == QLatin1Char(',')) {
            items.append(sql.mid(from, i - from).trimmed());
            from = i + 1;
        } else if (isKeywordAt(sql, i, QLatin1StringView("FROM"))) {
            break;
        }
    }
    // The last item, up to FROM or the end of the text: "SELECT a, CAST(b AS INT) AS c FROM t"
    // gives "a" and "CAST(b AS INT) AS c".
    items.append(sql.mid(from, i - from).trimmed());
    return items;
}

ColumnKind ResultTypes::castKind(const QString& item)
{
    static const QRegularExpression cast(QStringLiteral("^CAST\\s*\\("), kCaseless);
    static const QRegularExpression type(QStringLiteral("\\bAS\\s+(\\w+(?:\\s+\\w+)*\\s*(?:\\([^()]*\\))?)\\s*$"),
                                         kCaseless);
    // What may follow the CAST's closing parenthesis: nothing, or one alias (plain, quoted or
    // bracketed) with an optional AS.
    static const QRegularExpression alias(
        QStringLiteral("^\\s*(?:AS\\s+)?(?:\\w+|'[^']*'|\"[^\"]*\"|\\[[^\\]]*\\])?\\s*$"), kCaseless);
    const QRegularExpressionMatch opening = cast.match(item);
    if (!opening.hasMatch())
        return ColumnKind::Unknown;
    // The index of the '(' that ends the CAST match.
    const qsizetype open = opening.capturedEnd() - 1;
    const qsizetype close = closingParenthesis(item, open);
    // Anything besides an alias after the CAST, as in "CAST(a AS INT) + 1", means the CAST is not
    // the whole item.
    if (close < 0 || !alias.match(item.mid(close + 1)).hasMatch())
        return ColumnKind::Unknown;
    // For "CAST(x AS VARCHAR(9)) AS Y": open 4, close 20, " AS Y" is an alias, and the inner "x AS
    // VARCHAR(9)" yields "VARCHAR(9)" for declaredKind.
    const QRegularExpressionMatch named = type.match(item.mid(open + 1, close - open - 1));
    return named.hasMatch() ? declaredKind(named.captured(1)) : ColumnKind::Unknown;
}

bool ResultTypes::returnsRows(const QString& engineSql)
{
    // Leading parentheses are allowed, so "(SELECT …)" and a WITH query both count as returning
    // rows.
    static const QRegularExpression select(QStringLiteral("^\\s*\\(*\\s*(?:SELECT|WITH)\\b"), kCaseless);
    return select.match(engineSql).hasMatch();
}

QStringList ResultTypes::schemas(Connection& connection)
{
    // main always; a connection of role Eta also has kMasterDatabase, whose changes must be
    // followed too.
    QStringList schemas{QStringLiteral("main")};
    if (connection.role() == Connection::Role::Eta)
        schemas.append(QLatin1String(kMasterDatabase));
    return schemas;
}

// SQLite's counter of schema changes, one per database of the connection.
QString ResultTypes::schemaVersion(Connection& connection)
{
    QStringList versions;
    QSqlQuery query(connection.database());
    for (const QString& schema : schemas(connection)) {
        if (query.exec(QStringLiteral("PRAGMA %1.schema_version").arg(schema)) && query.next())
            versions.append(query.value(0).toString());
        query.finish();
    }
    return versions.join(QLatin1Char('.'));
}

void ResultTypes::followSchema(Connection& connection)
{
    // Inside a transaction only the first call checks; transactionBegun() clears the flag for the
    // next one.
    if (connection.inTransaction() && m_followedInTransaction)
        return;
    // Outside a transaction the flag ends false, so every call there checks.
    m_followedInTransaction = connection.inTransaction();
    const QString version = schemaVersion(connection);
    if (version == m_schemaVersion)
        return;
    // All cached kinds are dropped at once, because the version does not say which table changed.
    forget();
    m_schemaVersion = version;
    // Reading the schema table checks SQLite's copy of the schema against the file and reloads it.
    QSqlQuery query(connection.database());
    for (const QString& schema : schemas(connection)) {
        query.exec(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schema));
        query.finish();
    }
}

QList<ColumnKind> ResultTypes::kinds(Connection& connection, const QString& engineSql, const QStringList& names)
{
    // A cached entry counts only when the result's column names are still the same.
    const auto found = m_byStatement.constFind(engineSql);
    if (found != m_byStatement.constEnd() && found->names == names)
        return found->kinds;
    // A full cache is cleared before adding, so it never holds more than kMostStatements entries.
    if (found != m_byStatement.constEnd() || m_byStatement.size() >= kMostStatements)
        forget(); // a typed statement's columns changed: its tables did, and maybe others
    QList<ColumnKind> kinds = viewKinds(connection, engineSql);
    // A count that differs from the result's columns makes the kinds useless, so an empty list is
    // cached.
    if (kinds.size() != names.size()) {
        kinds.clear();
    } else if (kinds.contains(ColumnKind::Unknown)) {
        // The CAST fallback needs one item per column; "SELECT *" gives one item for several
        // columns and is left as it is.
        const QStringList items = selectItems(engineSql);
        for (qsizetype i = 0; i < kinds.size() && items.size() == kinds.size(); ++i) {
            if (kinds.at(i) == ColumnKind::Unknown)
                kinds[i] = castKind(items.at(i));
        }
    }
    // Empty results are cached too, so a statement without a view is not tried again until its
    // names or the schema change.
    m_byStatement.insert(engineSql, {names, kinds});
    return kinds;
}

void ResultTypes::forget()
{
    m_byStatement.clear();
    // Statements holding kinds compare this generation to their own to know that they must ask
    // again.
    ++m_generation;
}

} // namespace db::sqlite
