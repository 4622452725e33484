#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CredentialStore.h"

namespace platform {

// Secrets in memory only: for tests, and for a run without a home folder, which must leave no
// trace.
class MemoryCredentialStore final : public CredentialStore {
public:
    MemoryCredentialStore() = default;

    bool Put(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Delete(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace platform
