#pragma once

#include "widgets/RowSetModel.h"

#include <QObject>
#include <QStringList>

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
inline QStringList columnTexts(const gui::RowSetModel* model, const QString& field)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, model->columnOf(field)).data().toString());
    return values;
}

} // namespace testsupport
