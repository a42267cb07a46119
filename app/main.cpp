#include "app/KeychainCredentialStore.h"
#include "app/Session.h"
#include "app/SettingsFile.h"
#include "app/gui/Application.h"
#include "app/gui/Startup.h"
#include "db/Error.h"
#include "db/StatementTrace.h"
#include "widgets/ErrorHandler.h"
#include "widgets/QtTexts.h"

#include <QLocale>

int main(int argc, char* argv[])
{
    app::gui::Application application(argc, argv);
    const auto trace = db::StatementTrace::fromEnvironment();
    // The operators work in Turkish: dates, the clock and amounts follow Turkish rules even where the
    // machine is set to another language.
    if (QLocale::system().language() != QLocale::Turkish)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    widgets::installTurkishQtTexts();

    app::KeychainCredentialStore store;
    try {
        app::Session session(app::SettingsFile::locate(), store);
        app::gui::Startup startup(session);
        return startup.run();
    } catch (const db::SettingsError&) {
        // A settings file that cannot be read: said by name, and the program does not start on defaults.
        widgets::ErrorHandler::showCurrent(nullptr);
        return 1;
    }
}
