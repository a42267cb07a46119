/*
 * Builds the parentless buttons, captions and rows that windows place in their layouts; a widget
 * gets its parent when its row's layout takes it.
 */
#include "widgets/CommandRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace widgets {

QPushButton* commandButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Not auto-default, so focusing the button does not make Enter press it.
    button->setAutoDefault(false);
    return button;
}

QPushButton* closeButton(QDialog* dialog)
{
    QPushButton* button = commandButton(QStringLiteral("BtnKapat"), QStringLiteral("Ka&pat"));
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

QLabel* buddyLabel(const QString& text, QWidget* input)
{
    auto* label = new QLabel(text);
    label->setBuddy(input);
    return label;
}

QWidget* commandRow(const QList<QWidget*>& items)
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    // No margins, so the row lines up with the widgets around it.
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items) {
        // A null item becomes a stretch that pushes what follows to the right.
        if (item)
            row->addWidget(item);
        else
            row->addStretch(1);
    }
    return bar;
}

} // namespace widgets
