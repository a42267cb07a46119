#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Runs steps inside a modal window's own loop, then closes it if the steps left it open.
inline int runModal(QDialog* window, const std::function<void()>& steps)
{
    QTimer::singleShot(0, window, [window, steps] {
        steps();
        if (window->isVisible())
            window->reject();
    });
    return window->exec();
}
