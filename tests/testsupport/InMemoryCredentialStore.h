#pragma once

#include "app/CredentialStore.h"

#include <QMap>

namespace testsupport {

// A credential store in a map. setAvailable(false) makes it behave like a machine without one;
// setAcceptWrites(false) like a store that refuses to save.
class InMemoryCredentialStore : public app::CredentialStore
{
public:
    void setAvailable(bool available) { m_available = available; }
    void setAcceptWrites(bool accept) { m_acceptWrites = accept; }
    const QMap<QString, QString>& secrets() const { return m_secrets; }

    bool available() const override { return m_available; }
    std::optional<QString> read(const QString& key) const override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    bool m_available = true;
    bool m_acceptWrites = true;
    QMap<QString, QString> m_secrets;
};

} // namespace testsupport
