/*
 * Blocks operator input for the whole application while a gate object exists. The constructor
 * installs it on qApp and the destructor removes it, so its lifetime is the blocked span. Input
 * events pass only to the active modal dialog or to the listed widgets and their children; other
 * event types always pass.
 */
#include "app/gui/RunInputGate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace app::gui {

namespace {

bool isOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

RunInputGate::RunInputGate(QList<QWidget*> open)
{
    // Held as QPointer so a widget deleted during the run reads as null and is skipped in
    // letThrough.
    for (QWidget* widget : open)
        m_open.append(widget);
    qApp->installEventFilter(this);
}

RunInputGate::~RunInputGate()
{
    qApp->removeEventFilter(this);
}

bool RunInputGate::eventFilter(QObject* watched, QEvent* event)
{
    if (!isOperatorInput(event->type()) || !watched->isWidgetType())
        return false;
    // Returning true swallows the event; false lets Qt deliver it as usual.
    return !letThrough(static_cast<QWidget*>(watched));
}

bool RunInputGate::letThrough(const QWidget* widget) const
{
    // A dialog opened during the run, such as the question on closing, is answered as usual.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && widget->window() == modal)
        return true;
    for (const QPointer<QWidget>& open : m_open) {
        if (open && (open == widget || open->isAncestorOf(widget)))
            return true;
    }
    return false;
}

} // namespace app::gui
