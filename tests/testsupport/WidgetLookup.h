#pragma once

#include "widgets/RowSetModel.h"

#include <QObject>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

// For window tests only: they link the windows library.
namespace testsupport {

// A window's part by its objectName; a missing one ends the test program, naming it.
template <typename T> T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("missing %s", qPrintable(name));
    return found;
}

// The texts one column of a grid's model shows, top to bottom.
inline QStringList columnTexts(const widgets::RowSetModel* model, const QString& field)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, model->columnOf(field)).data().toString());
    return values;
}

// Shows the window, runs `inside` and closes the window again, also when a check inside fails.
inline void whileShown(QWidget* window, const std::function<void()>& inside)
{
    const auto close = qScopeGuard([window] { window->close(); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s not exposed", qPrintable(window->objectName()));
    inside();
}

} // namespace testsupport
