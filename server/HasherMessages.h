#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::server {

// What the server and a password-hashing process send each other, one datagram a message. The
// process keeps no settings: every request carries the cost it is to hash at.
enum class HasherOperation : char { Hash = 'H', Verify = 'V' };

struct HasherRequest {
    HasherOperation operation = HasherOperation::Hash;
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;
    std::string hash;  // the stored hash to verify against; empty for Hash
    std::string password;
};

// Larger than any request the server makes (passwords are at most 1 KB); a longer datagram is
// refused rather than cut.
inline constexpr std::size_t kMaxHasherMessageBytes = 4096;

std::string EncodeRequest(const HasherRequest& request);
std::optional<HasherRequest> DecodeRequest(std::string_view message);

// The answer: the new hash, or for a check an empty text when the password matches; nullopt
// when hashing failed or the password does not match.
std::string EncodeReply(const std::optional<std::string>& result);
// nullopt when the message is no reply at all; otherwise the result as above.
std::optional<std::optional<std::string>> DecodeReply(std::string_view message);

}  // namespace zumbra::server
