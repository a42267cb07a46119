/*
 * Switches the SQLite files to the ODBC path only when VELKORAN_TEST_ENGINE is exactly "odbc". Any
 * other value, or none, keeps Qt's SQLite driver, and engineName reports the choice.
 */
#include "testsupport/TestEngine.h"

#include "db/Connection.h"

namespace testsupport {

void selectEngineFromEnvironment()
{
    db::Connection::setSqliteOverOdbc(qEnvironmentVariable("VELKORAN_TEST_ENGINE") == QLatin1String("odbc"));
}

QString engineName()
{
    return db::Connection::sqliteOverOdbc() ? QStringLiteral("odbc") : QStringLiteral("sqlite");
}

} // namespace testsupport
