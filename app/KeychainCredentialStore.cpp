/*
 * Implements the credential store on QtKeychain and runs each job to its end in a nested event
 * loop. available() probes once, with a read of a fixed key, and caches the answer in the mutable
 * member. read, write and remove check that answer first and return nullopt or false without
 * starting a job. Removing a key that is absent counts as success.
 */
#include "app/KeychainCredentialStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace app {

namespace {

const QString kProbeKey = QStringLiteral("Velkoran/probe");

// Runs a keychain job to its end; the job may finish inside start() or later in the loop.
QKeychain::Error runJob(QKeychain::Job& job, const QString& key)
{
    // The job lives on the caller's stack, so it must not delete itself after finishing.
    job.setAutoDelete(false);
    job.setKey(key);
    bool finished = false;
    QEventLoop loop;
    // The flag catches a job that finishes inside start(). Without it, the loop would wait for a
    // signal that was already emitted.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

bool KeychainCredentialStore::available() const
{
    if (!m_available) {
        QKeychain::ReadPasswordJob job(m_service);
        const QKeychain::Error error = runJob(job, kProbeKey);
        // The probe key normally holds nothing, so EntryNotFound still proves that the backend
        // answers.
        m_available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    return *m_available;
}

std::optional<QString> KeychainCredentialStore::read(const QString& key) const
{
    if (!available())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(m_service);
    if (runJob(job, key) != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainCredentialStore::write(const QString& key, const QString& secret)
{
    if (!available())
        return false;
    QKeychain::WritePasswordJob job(m_service);
    job.setTextData(secret);
    return runJob(job, key) == QKeychain::NoError;
}

bool KeychainCredentialStore::remove(const QString& key)
{
    if (!available())
        return false;
    QKeychain::DeletePasswordJob job(m_service);
    const QKeychain::Error error = runJob(job, key);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace app
