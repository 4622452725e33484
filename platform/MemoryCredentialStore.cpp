/*
 * Holds secrets in a map that lives and dies with the object, so Put and Delete have no storage
 * failure to report.
 */
#include "platform/MemoryCredentialStore.h"

namespace platform {

bool MemoryCredentialStore::Put(std::string_view key, std::string_view secret) {
    secrets_.insert_or_assign(std::string(key), std::string(secret));
    return true;
}

std::optional<std::string> MemoryCredentialStore::Get(std::string_view key) const {
    const auto it = secrets_.find(key);
    if (it == secrets_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Returns true for an absent key as well, so deleting twice is harmless.
bool MemoryCredentialStore::Delete(std::string_view key) {
    const auto it = secrets_.find(key);
    if (it != secrets_.end()) {
        secrets_.erase(it);
    }
    return true;
}

}  // namespace platform
