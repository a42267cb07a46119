#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The table scripts kept as resources (schema/sqlite, schema/tsql). VEGA table names carry the
// sqlcmd-style placeholders $(FIRM) and $(PERIOD).
class SchemaScript
{
public:
    enum class Database
    {
        EtaCompany,
        EtaMaster,
        Vega
    };

    static QString resourcePath(Database database, bool sqlite);
    // The script split into statements, placeholders filled in.
    static QStringList statements(Database database, bool sqlite, const QString& firm = {}, const QString& period = {});
    static QStringList split(const QString& script);
    // Runs the script that fits the connection's engine, statement by statement.
    static void apply(Connection& connection, Database database, const QString& firm = {}, const QString& period = {});
};

} // namespace db
