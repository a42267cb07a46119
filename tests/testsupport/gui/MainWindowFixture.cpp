/*
 * Builds the main window over a test session. m_session is declared first, so it exists before the
 * window is made and outlives it.
 */
#include "testsupport/gui/MainWindowFixture.h"

#include "app/gui/MainWindow.h"

namespace testsupport {

MainWindowFixture::MainWindowFixture() : m_window(std::make_unique<app::gui::MainWindow>(m_session.session())) {}

MainWindowFixture::MainWindowFixture(DemoPair& pair)
    : m_session(pair), m_window(std::make_unique<app::gui::MainWindow>(m_session.session()))
{
}

// Defined here, where MainWindow is complete, so the unique_ptr can delete it.
MainWindowFixture::~MainWindowFixture() = default;

} // namespace testsupport
