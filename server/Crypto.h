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

// Argon2id password hashes in libsodium's self-describing string form.
class PasswordHasher {
public:
    PasswordHasher(unsigned long long opsLimit, std::size_t memLimit);

    std::optional<std::string> Hash(std::string_view password) const;
    bool Verify(const std::string& hash, std::string_view password) const;
    // Burns the same time as a real check, so an unknown e-mail answers as slowly as a wrong
    // password.
    void VerifyDummy(std::string_view password) const;

private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::string dummyHash_;
};

}  // namespace zumbra::server
