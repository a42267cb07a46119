#pragma once

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace widgets {

// A window's command button, named for tests. Enter in the window does not press it unless it is
// made the default.
QPushButton* commandButton(const QString& name, const QString& text);
// "Kapat", which closes the dialog.
QPushButton* closeButton(QDialog* dialog);
// A caption whose shortcut letter moves the focus to the input.
QLabel* buddyLabel(const QString& text, QWidget* input);
// A row of inputs and commands, left to right; a null entry stands for the stretch between them.
QWidget* commandRow(const QList<QWidget*>& items);

} // namespace widgets
