/*
 * Starts a session over velkoran.INI in the session's own temporary folder; the pair constructor
 * then opens ETA and VEGA on the pair's settings.
 */
#include "testsupport/TestSession.h"

#include "testsupport/DemoPair.h"

namespace testsupport {

TestSession::TestSession()
{
    restart(m_dir.filePath(QStringLiteral("velkoran.INI")));
}

TestSession::TestSession(DemoPair& pair) : TestSession()
{
    m_session->eta().open(pair.etaSettings());
    m_session->vega().open(pair.vegaSettings());
}

void TestSession::restart(const QString& settingsPath)
{
    // The old session is destroyed before the new one is made over the file.
    m_session.reset();
    m_settingsPath = settingsPath;
    m_session = std::make_unique<app::Session>(settingsPath, m_store);
}

} // namespace testsupport
