#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace testsupport {

// A modal window left open would wait for a click no test gives: it is rejected (a dialog or a
// message box) or closed.
inline void closeModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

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

// Runs `steps` on the modal window the next command opens, once that window's own loop runs. The
// window is closed after the steps if they left it open, also when a check in them failed: the test
// then fails instead of hanging.
inline void onNextModal(QObject* context, const std::function<void(QWidget* modal)>& steps)
{
    QTimer::singleShot(0, context, [steps] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        const auto close = qScopeGuard([modal] {
            if (modal && modal->isVisible())
                closeModal(modal);
        });
        QVERIFY2(modal, "no modal window is open");
        steps(modal);
    });
}

} // namespace testsupport
