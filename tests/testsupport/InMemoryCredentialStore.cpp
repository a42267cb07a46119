/*
 * Keeps secrets in a map. read fails while the store is unavailable. write and remove also fail
 * while writes are refused. remove of a key that is not there still reports true.
 */
#include "testsupport/InMemoryCredentialStore.h"

namespace testsupport {

std::optional<QString> InMemoryCredentialStore::read(const QString& key) const
{
    if (!m_available || !m_secrets.contains(key))
        return std::nullopt;
    return m_secrets.value(key);
}

bool InMemoryCredentialStore::write(const QString& key, const QString& secret)
{
    if (!m_available || !m_acceptWrites)
        return false;
    m_secrets.insert(key, secret);
    return true;
}

bool InMemoryCredentialStore::remove(const QString& key)
{
    if (!m_available || !m_acceptWrites)
        return false;
    m_secrets.remove(key);
    return true;
}

} // namespace testsupport
