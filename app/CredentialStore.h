#pragma once

#include <QString>

#include <optional>

namespace app {

// Where secrets are kept instead of the settings file. A store that is not available reads
// nothing and accepts nothing; callers then simply do without a saved secret.
class CredentialStore
{
public:
    virtual ~CredentialStore();

    virtual bool available() const = 0;
    // std::nullopt when the key holds nothing or the store cannot be reached.
    virtual std::optional<QString> read(const QString& key) const = 0;
    // True when the store accepted the secret (or the removal).
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual bool remove(const QString& key) = 0;
};

} // namespace app
