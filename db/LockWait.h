#pragma once

#include "db/FailureText.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace db {

// Waiting for another program's lock on an embedded database. SQLite gives up after a short busy
// timeout; the step is then tried again until the statement time limit, and between tries the
// listener (the status bar, the command line's standard error) is told what is waited for.
class LockWait
{
public:
    static constexpr int kTrySeconds = 2;
    // Told the wait's text while it goes on, and an empty text when it is over.
    using Listener = std::function<void(const QString& text)>;

    // A wait that never tries again, where a retry is not safe (inside a transaction) or the
    // engine is a server, whose own lock timeout applies.
    LockWait(DatabaseSide side, bool mayRetry);
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // Whether to try the failed step again: the driver says another connection holds the lock and
    // the time limit is not reached. Tells the listener first.
    bool tryAgain(const QString& driverText);

    // Installs a listener for its own lifetime.
    class Listening
    {
    public:
        explicit Listening(Listener listener);
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        Listener m_previous;
    };

    // The time limit; tests shorten it.
    static int limitSeconds();
    static void setLimitSeconds(int seconds);

private:
    DatabaseSide m_side;
    bool m_mayRetry;
    bool m_told = false;
    QElapsedTimer m_timer;
};

} // namespace db
