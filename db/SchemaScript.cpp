/*
 * Loads a table script from the Qt resources, puts the firm and period into it as plain text,
 * splits it into statements and runs them one by one on a connection. On SQLite, each statement is
 * then passed to enforceTextWidthsOfCreatedTable. After the whole script, the connection's
 * result-type cache is cleared, because its tables may have changed.
 */
#include "db/SchemaScript.h"

#include "db/Connection.h"
#include "db/SqlError.h"
#include "db/TableColumns.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

QString SchemaScript::resourcePath(Database database, bool sqlite)
{
    // The engine picks the folder; Vega, like any value not named, falls through to vega.sql.
    const QString folder = sqlite ? QStringLiteral(":/schema/sqlite/") : QStringLiteral(":/schema/tsql/");
    switch (database) {
    case Database::EtaCompany:
        return folder + QStringLiteral("eta_company.sql");
    case Database::EtaMaster:
        return folder + QStringLiteral("eta_master.sql");
    case Database::Vega:
        break;
    }
    return folder + QStringLiteral("vega.sql");
}

QStringList SchemaScript::split(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Blank lines and lines beginning with "--" are dropped whole; a "--" after code on a line
        // stays in the statement.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        // A statement ends only at a line whose trimmed text ends in ';', so a ';' in the middle
        // of a line does not split it; "CREATE TABLE a (\n x INT\n);" stays one statement.
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    // Text after the last ';' becomes a final statement of its own.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QStringList SchemaScript::statements(Database database, bool sqlite, const QString& firm, const QString& period)
{
    QFile file(resourcePath(database, sqlite));
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("Şema dosyası okunamadı: %1").arg(file.fileName()), QStringLiteral("Şema"));
    QString script = QString::fromUtf8(file.readAll());
    // The values are put in unquoted and unchecked, exactly as given.
    script.replace(QLatin1String("$(FIRM)"), firm);
    script.replace(QLatin1String("$(PERIOD)"), period);
    return split(script);
}

void SchemaScript::apply(Connection& connection, Database database, const QString& firm, const QString& period)
{
    const bool sqlite = connection.engine() == Engine::Sqlite;
    for (const QString& statement : statements(database, sqlite, firm, period)) {
        // DDL runs unprepared: scripts carry no parameters.
        QSqlQuery query(connection.database());
        // A failing statement is handed to connection.fail with the server's text and the
        // statement itself.
        if (!query.exec(statement))
            connection.fail(Doing::Write, serverText(query.lastError()), statement);
        if (sqlite)
            sqlite::enforceTextWidthsOfCreatedTable(connection, statement);
    }
    // Cleared after all statements, so no kinds typed against the old tables are used again.
    connection.resultTypes().forget();
}

} // namespace db
