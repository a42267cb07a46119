/*
 * Places windows by watching the Show and Hide events of every object in the application. On a
 * window's first show, it restores the window through WindowMemory or, failing that, places it
 * itself. On a hide after placing, it saves the window. A dynamic property marks windows already
 * placed, and another holds the owner as a QPointer, so a destroyed owner leaves the window
 * centred on the screen.
 */
#include "widgets/WindowFit.h"

#include "widgets/WindowMemory.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace widgets {

namespace {

constexpr auto kOwnerProperty = "velkoranOwner";
constexpr auto kPlacedProperty = "velkoranPlaced";

QWidget* ownerOf(const QWidget* window)
{
    const QVariant given = window->property(kOwnerProperty);
    if (given.isValid()) {
        const auto owner = given.value<QPointer<QWidget>>();
        return owner ? owner->window() : nullptr;
    }
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

bool isPlaceable(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    // Message boxes size themselves, so they are neither placed nor remembered.
    return (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<const QMessageBox*>(window);
}

int clamped(int value, int low, int high)
{
    return qMax(low, qMin(value, high));
}

} // namespace

void WindowFit::install()
{
    // The static guard makes install idempotent: only one filter is ever created and connected.
    static WindowFit* filter = nullptr;
    if (!filter) {
        filter = new WindowFit(qApp);
        qApp->installEventFilter(filter);
        // A window still open as the program ends is not hidden first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, filter, &WindowMemory::saveAll);
    }
}

void WindowFit::setOwner(QWidget* window, QWidget* owner)
{
    window->setProperty(kOwnerProperty, QVariant::fromValue(QPointer<QWidget>(owner)));
}

void WindowFit::place(QWidget* window)
{
    const QWidget* owner = ownerOf(window);
    const QScreen* screen = owner && owner->isVisible() ? owner->screen() : window->screen();
    const QRect available = screen->availableGeometry();
    const QSize room = available.marginsRemoved(kFrame).size();

    const bool fits = window->width() <= room.width() && window->height() <= room.height();
    // The window shrinks to the room, but never below its minimum size, so one whose minimum is
    // larger still overflows and is then clamped.
    if (!fits)
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));

    // Positions count from the frame's top-left corner.
    QRect outer(QPoint(), window->size().grownBy(kFrame));
    outer.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : available.center());
    // The frame's corner stays inside the available area. With an available area from x 0 to 1919
    // and an outer width of 800, left lands in 0..1120. A window wider than the area ends at the
    // area's left edge, because qMax takes the low bound.
    window->move(clamped(outer.left(), available.left(), available.right() + 1 - outer.width()),
                 clamped(outer.top(), available.top(), available.bottom() + 1 - outer.height()));

    const bool resizable = window->minimumSize() != window->maximumSize();
    // Only windows that can change size are maximised; a fixed-size window that overflows stays at
    // its clamped place.
    if (!fits && resizable)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->setProperty(kPlacedProperty, true);
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    const bool showing = event->type() == QEvent::Show;
    if ((showing || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !isPlaceable(widget))
            return QObject::eventFilter(watched, event);
        const bool placed = widget->property(kPlacedProperty).toBool();
        // A Hide before any placing saves nothing, so no geometry is stored for a window that was
        // never shown.
        if (showing && !placed) {
            // Where the operator left it in an earlier run, else placed as new.
            if (WindowMemory::restore(widget))
                widget->setProperty(kPlacedProperty, true);
            else
                place(widget);
        } else if (!showing && placed) {
            WindowMemory::save(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
