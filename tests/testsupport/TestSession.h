#pragma once

#include "app/Session.h"
#include "testsupport/InMemoryCredentialStore.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class DemoPair;

// A session as the program makes it at start-up, over a settings file in a temporary folder of its
// own and an in-memory credential store. Given a test pair, both connections are open on its books.
class TestSession
{
public:
    TestSession();
    explicit TestSession(DemoPair& pair);

    app::Session& session() { return *m_session; }
    InMemoryCredentialStore& store() { return m_store; }
    QString folder() const { return m_dir.path(); }
    QString settingsPath() const { return m_settingsPath; }
    // A new session in place of the old one, over the file at `settingsPath`, with the same store:
    // the program started again.
    void restart(const QString& settingsPath);

private:
    QTemporaryDir m_dir;
    InMemoryCredentialStore m_store;
    QString m_settingsPath;
    std::unique_ptr<app::Session> m_session;
};

} // namespace testsupport
