#pragma once

#include <QObject>
#include <QString>

#include <utility>

class QWidget;

namespace db {
class SqlError;
}

namespace widgets {

// The one place where an error that escapes a command ends up: it is shown in a critical box
// with its own text (what() is UTF-8; an error without a text shows an empty box), the command
// ends there and the program goes on.
class ErrorHandler
{
public:
    static void show(QWidget* parent, const QString& text);
    static void showDetailed(QWidget* parent, const QString& text, const QString& details);
    // A database error as the operator reads it: what failed, in Turkish, then the server's words.
    static QString sqlErrorText(const db::SqlError& error);
    // Shows the error being handled; call it only inside a catch block.
    static void showCurrent(QWidget* parent);

    // Runs a command; true when it ended without an error.
    template <typename Command> static bool guarded(QWidget* parent, Command&& command)
    {
        try {
            std::forward<Command>(command)();
            return true;
        } catch (...) {
            showCurrent(parent);
            return false;
        }
    }
};

// Connects a signal to a window's command handler, which then runs through the error handler.
template <typename Sender, typename Signal, typename Window>
void onCommand(Sender* sender, Signal signal, Window* window, void (Window::*handler)())
{
    QObject::connect(sender, signal, window,
                     [window, handler] { ErrorHandler::guarded(window, [window, handler] { (window->*handler)(); }); });
}

} // namespace widgets
