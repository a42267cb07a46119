/*
 * All waits share one process-wide listener and time limit. Each wait is timed from its
 * construction, and its destructor sends an empty text only if it had shown a message. Listening
 * swaps in a listener and restores the previous one, so nested installs unwind in reverse.
 */
#include "db/LockWait.h"

#include "db/Connection.h"

namespace db {

namespace {
LockWait::Listener g_listener;
int g_limitSeconds = Connection::kStatementTimeoutSeconds;
} // namespace

LockWait::LockWait(DatabaseSide side, bool mayRetry) : m_side(std::move(side)), m_mayRetry(mayRetry)
{
    m_timer.start();
}

LockWait::~LockWait()
{
    if (m_told && g_listener)
        g_listener(QString());
}

bool LockWait::tryAgain(const QString& driverText)
{
    // Example: with a 30-second limit, a lock failure at 30000 ms gives up. A text without "is
    // locked" gives up at once.
    if (!m_mayRetry || !isLockedText(driverText) || m_timer.elapsed() >= qint64(g_limitSeconds) * 1000)
        return false;
    if (g_listener) {
        g_listener(QStringLiteral("%1 veritabanı (%2) başka bir programın kilidinde; bekleniyor: %3 sn (en çok %4 sn)")
                       .arg(m_side.label, m_side.database)
                       .arg(qRound(m_timer.elapsed() / 1000.0))
                       .arg(g_limitSeconds));
        m_told = true;
    }
    return true;
}

LockWait::Listening::Listening(Listener listener) : m_previous(std::move(g_listener))
{
    g_listener = std::move(listener);
}

LockWait::Listening::~Listening()
{
    g_listener = std::move(m_previous);
}

int LockWait::limitSeconds()
{
    return g_limitSeconds;
}

void LockWait::setLimitSeconds(int seconds)
{
    g_limitSeconds = seconds;
}

} // namespace db
