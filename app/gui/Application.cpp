#include "app/gui/Application.h"

#include "widgets/Branding.h"
#include "widgets/ErrorHandler.h"
#include "widgets/WindowFit.h"
#include "widgets/WindowMemory.h"

#include <QIcon>

namespace gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velkoran"));
    setApplicationVersion(programVersion());
    setWindowIcon(QIcon(QStringLiteral(":/app/icons/velkoran.svg")));
    WindowMemory::setFilePath(WindowMemory::defaultFilePath());
    WindowFit::install();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorHandler::showCurrent(nullptr);
        return false;
    }
}

} // namespace gui
