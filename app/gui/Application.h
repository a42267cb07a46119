#pragma once

#include <QApplication>

namespace app::gui {

// The application object. Commands run through ErrorHandler::guarded; an error that still escapes
// an event handler is caught here and shown the same way, and the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app::gui
