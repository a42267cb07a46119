#pragma once

#include <QCoreApplication>
#include <QTimer>

namespace testsupport {

// Ends the program's event loop with status 1 should it still run after the given time, so that a
// test of the loop fails instead of hanging.
class EventLoopWatchdog
{
public:
    explicit EventLoopWatchdog(int milliseconds = 10000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_fired = true;
            QCoreApplication::exit(1);
        });
        m_timer.start(milliseconds);
    }

    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};

} // namespace testsupport
