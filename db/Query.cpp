#include "db/Query.h"

#include "db/Connection.h"
#include "db/LockWait.h"
#include "db/SqlError.h"
#include "db/SqlText.h"
#include "db/StatementObserver.h"
#include "db/TableColumns.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

const QString kSqliteDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

ColumnKind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return ColumnKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnKind::Float;
    case QMetaType::QString:
        return ColumnKind::Text;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ColumnKind::DateTime;
    case QMetaType::Bool:
        return ColumnKind::Boolean;
    default:
        return ColumnKind::Unknown;
    }
}

QDateTime parseStoredDateTime(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(?:[ T]\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d{1,3})?)?)?$"));
    if (!pattern.match(text).hasMatch())
        return {};
    if (text.size() == 10)
        return QDate::fromString(text, Qt::ISODate).startOfDay();
    QString iso = text;
    iso[10] = QLatin1Char('T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

// Stored date texts become dates; a value the driver already typed as a date stays as it is.
void readDates(int column, QList<QList<QVariant>>& rows)
{
    for (QList<QVariant>& row : rows) {
        const QVariant& value = row.at(column);
        if (!value.isNull() && value.metaType().id() == QMetaType::QString)
            row[column] = parseStoredDateTime(value.toString());
    }
}

// SQLite keeps no column types in results: a date arrives as text, a small integer as whatever the
// driver made of its declared type. A column with a declared type takes it. A computed one takes
// the kind of its values (integer, number or text, as SQLite stored them), never a date guessed
// from how a text looks: that would make a date of a text on one engine only.
ColumnKind refineSqliteColumn(ColumnKind reported, ColumnKind declared, int column, QList<QList<QVariant>>& rows)
{
    switch (declared) {
    case ColumnKind::DateTime:
        readDates(column, rows);
        return declared;
    case ColumnKind::Text:
        return declared;
    case ColumnKind::Integer:
    case ColumnKind::Float:
        return reported == ColumnKind::Boolean ? reported : declared;
    default:
        break;
    }
    if (reported == ColumnKind::DateTime || reported == ColumnKind::Boolean)
        return reported;
    bool allIntegers = true;
    bool allNumbers = true;
    bool any = false;
    for (const QList<QVariant>& row : rows) {
        const QVariant& v = row.at(column);
        if (v.isNull())
            continue;
        any = true;
        const int id = v.metaType().id();
        const bool integer = id == QMetaType::LongLong || id == QMetaType::Int;
        allIntegers = allIntegers && integer;
        allNumbers = allNumbers && (integer || id == QMetaType::Double);
    }
    if (!any)
        return reported;
    if (allIntegers)
        return ColumnKind::Integer;
    if (allNumbers)
        return ColumnKind::Float;
    return reported;
}

void setOdbcStatementTimeout(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHANDLE)))
        return;
    SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
    if (statement != nullptr) {
        SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(Connection::kStatementTimeoutSeconds)), 0);
    }
}

QVariant typedNull(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
        return QVariant(QMetaType::fromType<qint64>());
    case ColumnKind::Float:
        return QVariant(QMetaType::fromType<double>());
    case ColumnKind::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// SQLite has no date type: dates are kept as sortable text.
QVariant forSqlite(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QDateTime)
        return value;
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    return value.toDateTime().toString(kSqliteDateTimeFormat);
}

} // namespace

Query::Query(Connection& connection, QString tsql) : m_connection(connection)
{
    m_connection.addQuery(this);
    setStatement(std::move(tsql));
}

Query::~Query()
{
    m_connection.removeQuery(this);
}

void Query::release()
{
    m_query.reset();
}

void Query::setStatement(QString tsql)
{
    m_tsql = std::move(tsql);
    m_query.reset();
    m_parameters.clear();
    m_parameterIndex.clear();
    for (const QString& name : placeholders(m_tsql)) {
        m_parameterIndex.insert(name, m_parameters.size());
        m_parameters.append({name, QLatin1Char(':') + name, {}, false});
    }
}

QStringList Query::parameterNames() const
{
    QStringList names;
    for (const Parameter& parameter : m_parameters)
        names.append(parameter.name);
    return names;
}

// A name the statement does not use binds nothing; a placeholder left unbound fails the run.
Query& Query::bind(const QString& name, QVariant value)
{
    const auto found = m_parameterIndex.constFind(name);
    if (found != m_parameterIndex.constEnd()) {
        Parameter& parameter = m_parameters[*found];
        parameter.value = std::move(value);
        parameter.bound = true;
    }
    return *this;
}

Query& Query::bindInt(const QString& name, qint32 value)
{
    return bind(name, QVariant(int(value)));
}

Query& Query::bindInt64(const QString& name, qint64 value)
{
    return bind(name, QVariant(value));
}

Query& Query::bindDouble(const QString& name, double value)
{
    return bind(name, QVariant(value));
}

// A single-precision value goes to the server as the double it exactly equals: drivers bind
// doubles faithfully, while some turn a float into text.
Query& Query::bindFloat(const QString& name, float value)
{
    return bind(name, QVariant(double(value)));
}

// A null QString would reach the server as NULL; an empty text must stay an empty text.
Query& Query::bindText(const QString& name, const QString& value)
{
    return bind(name, QVariant(value.isNull() ? QString(QLatin1String("")) : value));
}

Query& Query::bindDateTime(const QString& name, const QDateTime& value)
{
    return bind(name, value.isValid() ? QVariant(value) : typedNull(ColumnKind::DateTime));
}

Query& Query::bindNull(const QString& name, ColumnKind kind)
{
    return bind(name, typedNull(kind));
}

namespace {

// Calls found(start, length) for every ":name" placeholder outside quotes and brackets.
template <typename Found> void scanPlaceholders(const QString& sql, Found found)
{
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (sqltext::opensQuoted(c)) {
            i = sqltext::quotedEnd(sql, i);
            if (i < 0)
                return;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            qsizetype end = i + 1;
            while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
                ++end;
            found(i, end - i);
            i = end - 1;
        }
    }
}

} // namespace

QStringList Query::placeholders(const QString& sql)
{
    QStringList names;
    scanPlaceholders(sql, [&](qsizetype start, qsizetype length) {
        const QString name = sql.mid(start + 1, length - 1);
        if (!names.contains(name))
            names.append(name);
    });
    return names;
}

QString Query::placeholdersAsNull(const QString& sql)
{
    QString out;
    qsizetype copied = 0;
    scanPlaceholders(sql, [&](qsizetype start, qsizetype length) {
        out += QStringView(sql).mid(copied, start - copied);
        out += QLatin1String("NULL");
        copied = start + length;
    });
    return out + QStringView(sql).mid(copied);
}

void Query::fail(Doing doing, const QString& driverText) const
{
    m_connection.fail(doing, driverText, m_tsql);
}

void Query::refuse(Doing doing, const QString& cause) const
{
    const DatabaseSide side = m_connection.side(m_tsql);
    throw SqlError(failureMessageWithCause(side, doing, cause), failureSentence(side, doing), m_tsql);
}

QSqlQuery& Query::prepared(Doing doing)
{
    if (!m_connection.isOpen())
        refuse(doing, QStringLiteral("veritabanı bağlantısı açık değil"));
    if (m_query && m_preparedGeneration == m_connection.generation())
        return *m_query;
    m_query = std::make_unique<QSqlQuery>(m_connection.database());
    m_query->setForwardOnly(true);
    m_engineSql = m_connection.toEngineSql(m_tsql);
    m_typedGeneration = -1;
    if (m_connection.engine() == Engine::Sqlite && sqlite::ResultTypes::returnsRows(m_engineSql))
        m_connection.resultTypes().followSchema(m_connection);
    if (!m_query->prepare(m_engineSql)) {
        const QString text = serverText(m_query->lastError());
        m_query.reset();
        fail(doing, text);
    }
    if (m_connection.database().driverName() == QLatin1String("QODBC"))
        setOdbcStatementTimeout(*m_query);
    m_preparedGeneration = m_connection.generation();
    return *m_query;
}

// Hands this run's values to the driver and forgets them, so the next run binds afresh.
void Query::bindAll(QSqlQuery& query, Doing doing)
{
    const bool sqlite = m_connection.engine() == Engine::Sqlite;
    QString missing;
    for (Parameter& parameter : m_parameters) {
        if (parameter.bound)
            query.bindValue(parameter.placeholder, sqlite ? forSqlite(parameter.value) : parameter.value);
        else if (missing.isNull())
            missing = parameter.name;
        parameter.bound = false;
    }
    if (!missing.isNull())
        refuse(doing, QStringLiteral("'%1' parametresine değer verilmedi").arg(missing));
}

// Another program's lock is waited for in short tries outside a transaction; inside one, SQLite
// wants the whole transaction given up rather than a step tried again.
void Query::run(Doing doing)
{
    QSqlQuery& query = prepared(doing);
    bindAll(query, doing);
    LockWait wait(m_connection.side(m_tsql), m_connection.engine() == Engine::Sqlite && !m_connection.inTransaction());
    while (!query.exec()) {
        const QString text = serverText(query.lastError());
        if (!wait.tryAgain(text))
            fail(doing, text);
    }
}

RowSet Query::readAll()
{
    QSqlQuery& query = *m_query;
    const QSqlRecord record = query.record();
    QList<Column> columns;
    QStringList names;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        names.append(record.fieldName(i));
        columns.append({names.last(), kindOf(record.field(i).metaType())});
    }
    QList<QList<QVariant>> rows;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        fail(Doing::Read, serverText(query.lastError()));
    query.finish();
    if (m_connection.engine() == Engine::Sqlite) {
        const QList<ColumnKind>& declared = declaredKinds(names);
        for (int i = 0; i < columns.size(); ++i) {
            columns[i].kind = refineSqliteColumn(columns.at(i).kind,
                                                 i < declared.size() ? declared.at(i) : ColumnKind::Unknown, i, rows);
        }
    }
    return RowSet(std::move(columns), std::move(rows));
}

// Asked of the connection once per prepared statement, and again when its schema or the result's
// columns changed.
const QList<ColumnKind>& Query::declaredKinds(const QStringList& names)
{
    sqlite::ResultTypes& types = m_connection.resultTypes();
    if (m_typedGeneration == types.generation() && names == m_typedNames)
        return m_typedKinds;
    m_typedKinds = types.kinds(m_connection, m_engineSql, names);
    m_typedNames = names;
    m_typedGeneration = types.generation();
    return m_typedKinds;
}

// A table made through the program holds its texts to their widths on SQLite too, and a changed
// schema changes the declared types results are read with.
void Query::afterSchemaChange()
{
    if (m_connection.engine() != Engine::Sqlite || !sqlite::changesSchema(m_tsql))
        return;
    m_connection.resultTypes().forget();
    sqlite::enforceTextWidthsOfCreatedTable(m_connection, m_tsql);
}

StatementEvent Query::event() const
{
    StatementEvent event;
    event.connection = m_connection.roleName();
    event.statement = m_tsql;
    for (const Parameter& parameter : m_parameters) {
        if (parameter.bound)
            event.parameters.append({parameter.name, parameter.value});
    }
    return event;
}

RowSet Query::open()
{
    return StatementObservers::observe([this] { return event(); },
                                       [this] {
                                           run(Doing::Read);
                                           return readAll();
                                       },
                                       [](const RowSet& rows) { return qint64(rows.rowCount()); });
}

int Query::execute()
{
    return StatementObservers::observe([this] { return event(); },
                                       [this] {
                                           run(Doing::Write);
                                           const int affected = m_query->numRowsAffected();
                                           m_query->finish();
                                           afterSchemaChange();
                                           return affected;
                                       },
                                       [](int affected) { return qint64(affected); });
}

} // namespace db
