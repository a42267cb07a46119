#pragma once

#include "db/AppendFile.h"
#include "db/StatementObserver.h"

#include <QJsonObject>
#include <QMutex>

#include <memory>

namespace db {

// Appends every statement to a file as one JSON line, so that support can see what reached a
// customer's server: the connection, the T-SQL as the program wrote it, each bound value with its
// type, the rows, the milliseconds and the error text. Connection texts never pass through here.
// The file is its owner's alone. Installed for its own lifetime.
class StatementTrace : public StatementObserver
{
public:
    static constexpr auto kEnvironmentVariable = "VELKORAN_SQL_TRACE";

    // Throws FileError when the file cannot be opened for appending.
    explicit StatementTrace(const QString& path);
    ~StatementTrace() override;
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The trace the environment variable names; none without it, and none (with a warning on the
    // standard error) when its file cannot be opened: the program works on without a trace.
    static std::unique_ptr<StatementTrace> fromEnvironment();

    void finished(const StatementEvent& event) override;
    static QJsonObject toJson(const StatementEvent& event);

private:
    AppendFile m_file;
    QMutex m_mutex; // statements may finish on several threads
};

} // namespace db
