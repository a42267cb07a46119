#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace widgets {

// The wait cursor for the length of a command that talks to a database. The destructor puts the
// cursor back on every way out of the command, a thrown error included.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace widgets
