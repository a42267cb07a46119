/*
 * Sets the application's name, version, icon, window memory file and window fitting, and catches
 * exceptions that escape event delivery.
 */
#include "app/gui/Application.h"

#include "widgets/Branding.h"
#include "widgets/ErrorHandler.h"
#include "widgets/WindowFit.h"
#include "widgets/WindowMemory.h"

#include <QIcon>

namespace app::gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velkoran"));
    setApplicationVersion(widgets::programVersion());
    setWindowIcon(QIcon(QStringLiteral(":/app/icons/velkoran.svg")));
    // Set in the constructor, before any window is created.
    widgets::WindowMemory::setFilePath(widgets::WindowMemory::defaultFilePath());
    widgets::WindowFit::install();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Shows the exception in flight with no parent window. Returning false reports the event
        // as unhandled, and the event loop keeps running.
        widgets::ErrorHandler::showCurrent(nullptr);
        return false;
    }
}

} // namespace app::gui
