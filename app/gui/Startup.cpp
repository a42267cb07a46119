/*
 * Leads the program from the login window to the main window. The login's loggedIn signal builds
 * the main window, and its rejection quits the event loop. run() shows the login and runs the loop
 * inside ErrorHandler::guarded.
 */
#include "app/gui/Startup.h"

#include "app/DatabaseNames.h"
#include "app/Session.h"
#include "app/gui/LoginDialog.h"
#include "app/gui/MainWindow.h"
#include "widgets/ErrorHandler.h"

#include <QApplication>

namespace app::gui {

Startup::Startup(app::Session& session) : m_session(session), m_login(std::make_unique<LoginDialog>(session))
{
    connect(m_login.get(), &LoginDialog::loggedIn, this, &Startup::openMainWindow);
    // A cancelled login ends the loop before any main window exists.
    connect(m_login.get(), &QDialog::rejected, qApp, &QCoreApplication::quit);
}

Startup::~Startup() = default;

int Startup::run()
{
    m_login->show();
    widgets::ErrorHandler::guarded(nullptr, [] { QApplication::exec(); });
    return 0;
}

void Startup::openMainWindow(const app::LoginService::Result& result)
{
    // Price types, working values, open books and notices are all set before show(), so the first
    // paint already has them.
    m_main = std::make_unique<MainWindow>(m_session);
    m_main->setPriceTypes(result.priceTypes);
    const app::LoginSettings& startup = m_session.startup();
    m_main->setWorkingValues(startup.series, startup.accountant, startup.month);
    m_main->showOpenBooks(app::DatabaseNames::openBooks(m_session.books()));
    m_main->tell(result.notices);
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    // Closed, then deleted once the click that logged in has finished with it.
    m_login->accept();
    // release() first, so the unique_ptr gives up ownership and deleteLater alone deletes the
    // dialog.
    m_login.release()->deleteLater();
}

} // namespace app::gui
