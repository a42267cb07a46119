#pragma once

#include "db/Connection.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {
class SqliteFolder;
}

// A copy of the small demo pair with neither mapping table: ETA's master database as a fresh ETA
// server has it. The pair is generated once per test program and copied for every test.
class DemoPair
{
public:
    static constexpr auto kFirmPrefix = "F0101";

    DemoPair();
    ~DemoPair();

    db::Connection& eta() { return m_eta; }
    db::Connection& vega() { return m_vega; }
    db::ConnectionSettings etaSettings() const;
    db::ConnectionSettings vegaSettings() const;
    QString folder() const;

    // Runs a statement without result; a test's own setup, not the program's.
    void run(db::Connection& connection, const QString& sql);
    int count(db::Connection& connection, const QString& table);

private:
    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    db::Connection m_eta;
    db::Connection m_vega;
};
