/*
 * Wraps libsodium for random ids and tokens, keyed hashes, sealed secrets and password hashes. The
 * functions keep no state of their own, so the same key must be passed again to find a token's
 * hash or to open a sealed text. Those that encode bytes as text size the string for libsodium's
 * closing zero byte and cut it off before returning.
 */
#include "server/Crypto.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace zumbra::server {

void InitCrypto() {
    // A repeated call yields 1, which is no failure, so only negative results throw.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
}

std::string RandomBase62(std::size_t length) {
    static constexpr std::string_view alphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The uniform pick matters: a random byte modulo 62 would favour the first 8 characters,
        // as 256 = 4 * 62 + 8.
        out.push_back(alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))]);
    }
    return out;
}

std::string RandomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string out(
        sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // 32 bytes encode to 43 characters; the buffer held 44 with the zero byte.
    out.resize(std::char_traits<char>::length(out.c_str()));
    sodium_memzero(bytes.data(), bytes.size());
    return out;
}

KeyBytes RandomKey() {
    KeyBytes key{};
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string HashToken(const KeyBytes& pepper, std::string_view token) {
    std::array<unsigned char, 32> digest{};
    // Unsalted on purpose of lookup: the same token and pepper give the same text, and another
    // pepper makes every stored hash unfindable.
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       pepper.data(), pepper.size());
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

KeyBytes DeriveKey(const KeyBytes& secret, std::string_view purpose) {
    KeyBytes key{};
    crypto_generichash(key.data(), key.size(),
                       reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size(),
                       secret.data(), secret.size());
    return key;
}

std::string Seal(const KeyBytes& key, std::string_view plain) {
    // Layout: 24 bytes nonce, 16 bytes MAC, then the ciphertext. A 10-byte secret makes a 50-byte
    // box and 67 characters of text.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                   plain.size());
    // A fresh nonce for each call, since two texts under one key must not share it; sealing the
    // same text twice therefore gives different results.
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          box.data(), key.data());
    std::string out(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                    '\0');
    sodium_bin2base64(out.data(), out.size(), box.data(), box.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::optional<std::string> Unseal(const KeyBytes& key, std::string_view sealed) {
    // Decoding base64 shrinks it, so the text's own length is room enough.
    std::vector<unsigned char> box(sealed.size());
    std::size_t length = 0;
    // With no end pointer given, stray trailing characters fail the decoding. The length check
    // keeps the subtraction below from wrapping; a box of exactly 40 bytes is an empty secret.
    if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(),
                                   key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

std::optional<std::string> HashPassword(std::string_view password, unsigned long long opsLimit,
                                        std::size_t memLimit) {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    // Fails mainly when the memory cost cannot be allocated, so nullopt says nothing about the
    // password.
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(out.data());
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
    // Salt and cost are read from the hash itself; a malformed hash counts as a mismatch.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace zumbra::server
