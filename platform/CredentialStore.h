#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Protected storage for secrets (a remembered password or session token), kept apart from the
// preferences store and readable by this user only. Every change is written through at once:
// there is no separate save. Values are never logged by any implementation. Main thread only.
class CredentialStore {
public:
    CredentialStore() = default;
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;
    virtual ~CredentialStore() = default;

    // Stores or replaces the secret under the key. Returns false when it could not be stored;
    // the previous value is then kept.
    virtual bool Put(std::string_view key, std::string_view secret) = 0;

    // The secret under the key, or none when there is none or the storage cannot be read.
    [[nodiscard]] virtual std::optional<std::string> Get(std::string_view key) const = 0;

    // Removes the key. Returns false only when the storage could not be written; deleting an
    // absent key succeeds.
    virtual bool Delete(std::string_view key) = 0;
};

}  // namespace platform
