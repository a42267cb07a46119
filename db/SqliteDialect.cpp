/*
 * Turns T-SQL into SQLite's dialect by passing the text through a fixed list of rules in order,
 * each a function from text to text, built once and kept in a static list. Most rules are regular
 * expression replacements made by replacing(); TOP, OBJECT_ID and the N'' prefix need their own
 * scanning functions. The order matters: IF OBJECT_ID … DROP TABLE is rewritten before the general
 * OBJECT_ID rule, which would otherwise replace its OBJECT_ID first and leave it unmatched.
 */
#include "db/SqliteDialect.h"

#include "db/ConnectionSettings.h"

#include <QRegularExpression>

namespace db::sqlite {

namespace {

using Re = QRegularExpression;
constexpr auto kCaseless = Re::CaseInsensitiveOption;

// The expression is compiled once, when the rule is built, and copied into the returned function.
std::function<QString(const QString&)> replacing(const QString& pattern, const QString& replacement,
                                                 Re::PatternOptions options = kCaseless)
{
    const Re re(pattern, options);
    return [re, replacement](const QString& sql) {
        // A copy, since QString::replace changes the string it is called on.
        QString out = sql;
        return out.replace(re, replacement);
    };
}

// "SELECT TOP (n) ..." becomes "SELECT ... LIMIT n", the limit placed before a closing semicolon.
QString moveTopToLimit(const QString& sql)
{
    // Takes TOP with a count in parentheses or bare, a number or a parameter; only the first TOP
    // of the text is moved.
    static const Re top(QStringLiteral("\\b(SELECT)\\s+TOP\\s*(?:\\(\\s*(\\d+|:\\w+)\\s*\\)|(\\d+|:\\w+))\\s*"),
                        kCaseless);
    const QRegularExpressionMatch match = top.match(sql);
    if (!match.hasMatch())
        return sql;
    // Group 2 holds a parenthesised count and group 3 a bare one.
    const QString count = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    QString out = sql;
    out.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + QLatin1Char(' '));
    static const Re tail(QStringLiteral("\\s*;?\\s*$"));
    const QRegularExpressionMatch end = tail.match(out);
    // Keeps track of the semicolon so LIMIT lands before it: "SELECT TOP (5) a FROM t;" becomes
    // "SELECT a FROM t LIMIT 5;".
    const bool semicolon = end.captured().contains(QLatin1Char(';'));
    out.truncate(end.capturedStart());
    return out + QStringLiteral(" LIMIT ") + count + (semicolon ? QStringLiteral(";") : QString());
}

// OBJECT_ID('[schema.]table', 'U') becomes a look-up in the schema's table list: 1, or NULL when the
// table does not exist. Names compare without regard to case, as on SQL Server.
QString objectIdToTableLookup(const QString& sql)
{
    static const Re objectId(QStringLiteral("\\bOBJECT_ID\\s*\\(\\s*'(?:(\\w+)\\.)?(\\w+)'\\s*(?:,\\s*'\\w+'\\s*)?\\)"),
                             kCaseless);
    QString out = sql;
    QRegularExpressionMatch match;
    qsizetype from = 0;
    // Each search starts after the text just inserted, so the look-up is never matched again.
    while ((match = objectId.match(out, from)).hasMatch()) {
        // A schema becomes a prefix of sqlite_master: OBJECT_ID('m.T','U') looks in
        // m.sqlite_master for T.
        const QString schema = match.captured(1).isEmpty() ? QString() : match.captured(1) + QLatin1Char('.');
        const QString lookup = QStringLiteral("(SELECT 1 FROM %1sqlite_master WHERE type='table' AND name='%2' "
                                              "COLLATE NOCASE)")
                                   .arg(schema, match.captured(2));
        out.replace(match.capturedStart(), match.capturedLength(), lookup);
        from = match.capturedStart() + lookup.size();
    }
    return out;
}

// N'...' becomes '...': SQLite's texts are Unicode already. Only a prefix outside a literal counts, so
// a text that ends in N keeps its closing quote.
QString dropUnicodePrefix(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    bool inLiteral = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // N counts as a prefix only outside a literal, right before a quote and after a non-word
        // character, so a text such as 'ABCN' keeps its N and its closing quote.
        const bool prefix = !inLiteral && (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < sql.size() &&
                            sql.at(i + 1) == QLatin1Char('\'') &&
                            (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_')));
        if (prefix)
            continue;
        // A doubled quote inside a literal toggles twice, leaving the state as it was.
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        out.append(c);
    }
    return out;
}

QList<RewriteRule> buildRules()
{
    const QString kMaster = QLatin1String(kMasterDatabase);
    // The table hints that are dropped; TABLOCKX? takes both TABLOCK and TABLOCKX.
    const QString kTableHint = QStringLiteral("(?:NOLOCK|UPDLOCK|HOLDLOCK|ROWLOCK|READPAST|TABLOCKX?|XLOCK)");
    // Among the rules: a hint list is dropped only when every hint in its WITH(...) is one of the
    // known ones; the 'yyyymmdd' rule takes only years 19xx and 20xx with a valid month and day;
    // MONTH takes only an argument without parentheses, so MONTH(f(x)) stays; OFFSET and FETCH
    // become one LIMIT with the two counts swapped.
    return {
        {QStringLiteral("three-part master names lose their schema"),
         replacing(QStringLiteral("\\[?%1\\]?\\s*\\.\\s*\\[?dbo\\]?\\s*\\.").arg(kMaster), kMaster + QLatin1Char('.'))},
        {QStringLiteral("table hints are dropped: SQLite locks the whole file"),
         replacing(QStringLiteral("\\s*\\bWITH\\s*\\(\\s*") + kTableHint + QStringLiteral("(?:\\s*,\\s*") + kTableHint +
                       QStringLiteral(")*\\s*\\)"),
                   QString())},
        {QStringLiteral("COLLATE DATABASE_DEFAULT is dropped: one file, one collation"),
         replacing(QStringLiteral("\\s+COLLATE\\s+DATABASE_DEFAULT\\b"), QString())},
        {QStringLiteral("N'...' becomes '...'"), dropUnicodePrefix},
        {QStringLiteral("CAST(:p AS DATETIME) becomes :p: a date is stored as text, which SQLite's cast turns into "
                        "a number that matches nothing"),
         replacing(QStringLiteral("\\bCAST\\s*\\(\\s*(:\\w+)\\s+AS\\s+DATETIME\\s*\\)"), QStringLiteral("\\1"))},
        {QStringLiteral("dates written 'yyyymmdd' become 'yyyy-mm-dd', the form the row reader knows"),
         replacing(QStringLiteral("'((?:19|20)\\d\\d)(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])'"),
                   QStringLiteral("'\\1-\\2-\\3'"))},
        {QStringLiteral("IF OBJECT_ID(...) IS NOT NULL DROP TABLE becomes DROP TABLE IF EXISTS"),
         replacing(
             QStringLiteral("\\bIF\\s+OBJECT_ID\\s*\\(\\s*'[^']*'\\s*(?:,\\s*'\\w+'\\s*)?\\)\\s+IS\\s+NOT\\s+NULL\\s+"
                            "DROP\\s+TABLE\\s+"),
             QStringLiteral("DROP TABLE IF EXISTS "))},
        {QStringLiteral("OBJECT_ID(table) becomes a look-up in sqlite_master"), objectIdToTableLookup},
        // The leading (unused) WITH makes the SQLite ODBC driver hand back the returned row, as it does
        // for a query; it takes a statement that begins with INSERT for one without rows.
        {QStringLiteral(
             "INSERT ... OUTPUT INSERTED.c VALUES (...) becomes WITH ... INSERT ... VALUES (...) RETURNING c"),
         replacing(QStringLiteral(
                       "^(\\s*)(INSERT\\s.*?)\\s+OUTPUT\\s+INSERTED\\.(\\w+)(\\s+VALUES\\s*\\(.*\\))(\\s*;?\\s*)$"),
                   QStringLiteral("\\1WITH YENI AS (SELECT 1) \\2\\4 RETURNING \\3\\5"),
                   kCaseless | Re::DotMatchesEverythingOption)},
        {QStringLiteral("SELECT ... INTO t FROM becomes CREATE TABLE t AS SELECT ... FROM"),
         replacing(QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+INTO\\s+(\\S+)\\s+FROM\\s+"),
                   QStringLiteral("CREATE TABLE \\2 AS SELECT \\1 FROM "), kCaseless | Re::DotMatchesEverythingOption)},
        {QStringLiteral("IDENTITY columns (and their PRIMARY KEY) become INTEGER PRIMARY KEY AUTOINCREMENT"),
         replacing(QStringLiteral("\\[?int\\]?\\s+IDENTITY\\s*\\(\\s*\\d+\\s*,\\s*\\d+\\s*\\)"
                                  "(?:(?:\\s+NOT\\s+NULL)?\\s+PRIMARY\\s+KEY(?:\\s+CLUSTERED)?)?"),
                   QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"))},
        {QStringLiteral("CREATE INDEX i ON s.t becomes CREATE INDEX s.i ON t"),
         replacing(QStringLiteral("\\bCREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\.(\\w+)"),
                   QStringLiteral("CREATE \\1INDEX \\3.\\2 ON \\4"))},
        {QStringLiteral("the filegroup clause ON [PRIMARY] is dropped"),
         replacing(QStringLiteral("\\)\\s*ON\\s+\\[PRIMARY\\]"), QStringLiteral(")"))},
        {QStringLiteral("TOP n becomes LIMIT n"), moveTopToLimit},
        {QStringLiteral("OFFSET x ROWS FETCH NEXT y ROWS ONLY becomes LIMIT y OFFSET x"),
         replacing(
             QStringLiteral(
                 "\\bOFFSET\\s+(\\d+|:\\w+)\\s+ROWS?\\s+FETCH\\s+(?:NEXT|FIRST)\\s+(\\d+|:\\w+)\\s+ROWS?\\s+ONLY\\b"),
             QStringLiteral("LIMIT \\2 OFFSET \\1"))},
        {QStringLiteral("MONTH(x) becomes CAST(strftime('%m', x) AS INTEGER)"),
         replacing(QStringLiteral("\\bMONTH\\s*\\(\\s*([^()]+?)\\s*\\)"),
                   QStringLiteral("CAST(strftime('%m', \\1) AS INTEGER)"))},
    };
}

} // namespace

const QList<RewriteRule>& rewriteRules()
{
    // Built on the first call and kept for every later one.
    static const QList<RewriteRule> rules = buildRules();
    return rules;
}

QString rewrite(const QString& tsql)
{
    QString sql = tsql;
    // Each rule works on the previous rule's output, in list order.
    for (const RewriteRule& rule : rewriteRules())
        sql = rule.apply(sql);
    return sql;
}

} // namespace db::sqlite
