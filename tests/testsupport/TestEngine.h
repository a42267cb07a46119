#pragma once

#include <QString>

namespace testsupport {

// CTest runs the database tests twice: VELKORAN_TEST_ENGINE=odbc sends the SQLite files through
// Qt's ODBC driver and the SQLite ODBC driver instead of Qt's own SQLite driver.
void selectEngineFromEnvironment();
QString engineName();

} // namespace testsupport
