#pragma once

#include "testsupport/TestSession.h"

#include <memory>

namespace app::gui {
class MainWindow;
} // namespace app::gui

namespace testsupport {

// The main window over a test session: what the window tests start from.
class MainWindowFixture
{
public:
    MainWindowFixture();
    // Both connections open on the pair's books.
    explicit MainWindowFixture(DemoPair& pair);
    ~MainWindowFixture();

    app::gui::MainWindow* window() const { return m_window.get(); }
    app::Session& session() { return m_session.session(); }
    InMemoryCredentialStore& store() { return m_session.store(); }
    QString folder() const { return m_session.folder(); }
    QString settingsPath() const { return m_session.settingsPath(); }

private:
    TestSession m_session;
    std::unique_ptr<app::gui::MainWindow> m_window;
};

} // namespace testsupport
