#pragma once

#include "app/LoginService.h"

#include <QObject>

#include <memory>

namespace app {
class Session;
}

namespace app::gui {

class LoginDialog;
class MainWindow;

// The program's windows over one session: the login window first; once it has opened the session,
// the main window in its place. The program ends when the login is cancelled or the main window
// closes.
class Startup : public QObject
{
    Q_OBJECT

public:
    explicit Startup(app::Session& session);
    ~Startup() override;

    // The login window until the main window opens, then none.
    LoginDialog* loginWindow() const { return m_login.get(); }
    // None until the login has opened the session.
    MainWindow* mainWindow() const { return m_main.get(); }

    // Shows the login window centred, then runs the message loop to the end of the program. Always 0.
    int run();

private:
    void openMainWindow(const app::LoginService::Result& result);

    app::Session& m_session;
    std::unique_ptr<LoginDialog> m_login;
    std::unique_ptr<MainWindow> m_main;
};

} // namespace app::gui
