#pragma once

#include "app/CredentialStore.h"

namespace app {

// The operating system's credential store through QtKeychain (Windows credential manager,
// macOS keychain, Secret Service or KWallet). Its jobs are asynchronous; each call here waits
// for its job in a local event loop, so a QCoreApplication must exist.
class KeychainCredentialStore : public CredentialStore
{
public:
    static constexpr auto kService = "Velkoran";

    explicit KeychainCredentialStore(QString service = QLatin1String(kService));

    // Probed once with a read: a backend that answers "found" or "not found" is there.
    bool available() const override;
    std::optional<QString> read(const QString& key) const override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    QString m_service;
    mutable std::optional<bool> m_available;
};

} // namespace app
