#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace widgets {

// Keeps every window of the program on the screen. Installed once on the application, it places
// each window when it is first shown: at its own size where that fits the screen's available
// area, otherwise within that area and maximised; centred on its owner where it has one (its
// parent window, or the one given to setOwner), else on the screen. Later shows keep where the
// operator left the window, and where WindowMemory remembers a window from an earlier run, it
// opens as it was left then. Message boxes size themselves and are left alone.
class WindowFit : public QObject
{
    Q_OBJECT

public:
    // Room kept around a window for the frame the window manager adds, unknown before the first show.
    static constexpr QMargins kFrame{8, 32, 8, 8};

    static void install();
    // The window opens centred on `owner`, which need not be its parent; on the screen when null.
    static void setOwner(QWidget* window, QWidget* owner);
    // Places the window now, whether or not it was placed before.
    static void place(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace widgets
