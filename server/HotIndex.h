#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zumbra::server {

// The two lookups nearly every request makes, kept in memory beside the data so that they cost
// no database round trip: the user of an id token, and the holder of a display-name key. It
// mirrors committed rows only; the storage applies each change once its transaction commits.
// Safe from any thread.
class HotIndex {
public:
    std::optional<std::string> TokenUser(const std::string& tokenHash, std::int64_t nowMs) const;
    std::optional<std::string> NameHolder(const std::string& nameKey) const;

    void PutToken(const std::string& tokenHash, const std::string& uid, std::int64_t expiresMs);
    void DropToken(const std::string& tokenHash);
    void DropTokensOf(const std::string& uid);
    void DropTokensExpiredBy(std::int64_t nowMs);
    // An empty key: the user holds no name.
    void PutName(const std::string& uid, const std::string& nameKey);
    void DropNameOf(const std::string& uid);

private:
    struct Token {
        std::string uid;
        std::int64_t expiresMs;
    };

    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Token> tokens_;
    std::unordered_map<std::string, std::vector<std::string>> tokensByUser_;
    std::unordered_map<std::string, std::string> holderByName_;
    std::unordered_map<std::string, std::string> nameByUser_;
};

}  // namespace zumbra::server
