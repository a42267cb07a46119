/*
 * Turns each finished statement into one compact JSON line and appends it to the trace file. An
 * instance is installed as an observer for as long as it lives. finished builds the line with
 * toJson, which names each bound value's type with typeName and converts the value with jsonValue.
 */
#include "db/StatementTrace.h"

#include "db/Error.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace db {

namespace {

// Names the common types; any other falls back to Qt's name for the metatype, so a null value
// still shows the type it was bound with.
QString typeName(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("integer");
    case QMetaType::Double:
        return QStringLiteral("float");
    case QMetaType::QString:
        return QStringLiteral("text");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    default:
        return QString::fromLatin1(value.metaType().name());
    }
}

QJsonValue jsonValue(const QVariant& value)
{
    // Tested before the type, so a null of any type is written as JSON null.
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        return QJsonValue(value.toDouble());
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::QDateTime:
        return QJsonValue(value.toDateTime().toString(Qt::ISODateWithMs));
    default:
        // Everything not matched above, text included, goes out in its string form.
        return QJsonValue(value.toString());
    }
}

} // namespace

StatementTrace::StatementTrace(const QString& path)
{
    if (!m_file.open(path))
        throw FileError(QStringLiteral("SQL izi dosyası açılamadı: %1: %2").arg(path, m_file.failureCause()),
                        QStringLiteral("SQL izi"));
    // Installed only after the file opened, so a throw above leaves no observer pointing at a
    // half-built trace.
    StatementObservers::add(this);
}

StatementTrace::~StatementTrace()
{
    StatementObservers::remove(this);
}

std::unique_ptr<StatementTrace> StatementTrace::fromEnvironment()
{
    const QString path = qEnvironmentVariable(kEnvironmentVariable);
    if (path.isEmpty())
        return nullptr;
    try {
        return std::make_unique<StatementTrace>(path);
    } catch (const Error& error) {
        // The program carries on without a trace; this message is the only sign that the variable
        // was set.
        std::fprintf(stderr, "%s\n", error.what());
        return nullptr;
    }
}

QJsonObject StatementTrace::toJson(const StatementEvent& event)
{
    QJsonArray parameters;
    for (const BoundValue& bound : event.parameters) {
        parameters.append(QJsonObject{{QStringLiteral("name"), bound.name},
                                      {QStringLiteral("type"), typeName(bound.value)},
                                      {QStringLiteral("value"), jsonValue(bound.value)}});
    }
    // The time is when the line is built, after the statement finished, in UTC.
    QJsonObject line{{QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                     {QStringLiteral("connection"), event.connection},
                     {QStringLiteral("statement"), event.statement},
                     {QStringLiteral("parameters"), parameters},
                     {QStringLiteral("rows"), event.rows},
                     {QStringLiteral("milliseconds"), event.milliseconds}};
    // The error key appears only for a failed statement.
    if (!event.error.isEmpty())
        line.insert(QStringLiteral("error"), event.error);
    return line;
}

void StatementTrace::finished(const StatementEvent& event)
{
    // The line is built before the lock is taken, so threads hold the mutex only for the append.
    const QByteArray line = QJsonDocument(toJson(event)).toJson(QJsonDocument::Compact) + '\n';
    const QMutexLocker lock(&m_mutex);
    m_file.appendLine(line);
}

} // namespace db
