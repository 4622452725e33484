#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::server {

using KeyBytes = std::array<unsigned char, 32>;

// Throws when libsodium cannot start; every other function here needs it started.
void InitCrypto();

std::string RandomBase62(std::size_t length);
// 32 random bytes in unpadded base64url: the opaque form of every token the server issues.
std::string RandomToken();
KeyBytes RandomKey();

// Keyed BLAKE2b of a token in hex; only this form is stored, so a copied database holds no
// usable token.
std::string HashToken(const KeyBytes& pepper, std::string_view token);

// A key of its own for one purpose, derived from the server's secret.
KeyBytes DeriveKey(const KeyBytes& secret, std::string_view purpose);
// Authenticated encryption of a short secret for storage (base64url of nonce and box), and back;
// nullopt when the text was not sealed with this key.
std::string Seal(const KeyBytes& key, std::string_view plain);
std::optional<std::string> Unseal(const KeyBytes& key, std::string_view sealed);

// Argon2id password hashes in libsodium's self-describing string form, which holds the cost it
// was made with, so a hash made at an older cost still verifies. Hashing maps and unmaps the whole
// memory cost every time: the server runs these in its hashing processes, not in its own threads.
std::optional<std::string> HashPassword(std::string_view password, unsigned long long opsLimit,
                                        std::size_t memLimit);
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace zumbra::server
