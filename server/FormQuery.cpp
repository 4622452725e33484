/*
 * Splits a URL query into pairs, undoes the form encoding and accepts only UTF-8 text. Parse cuts
 * at "&" and "=" before decoding, so an escaped %26 or %3D stays part of a key or value. One bad
 * pair fails the whole query, and lookups then work on decoded text only.
 */
#include "server/FormQuery.h"

#include <algorithm>
#include <cstdint>

namespace zumbra::server {

namespace {

// Returns -1 for anything but a hex digit, which the decoder takes as a broken escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The lead byte gives the length and the first bits. E2 82 AC: three bytes, 0x2, then
        // 0x82, then 0x20AC. A continuation byte in lead position is refused.
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        // Checked before the loop, which would otherwise read past the end.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Each length has a smallest code point; C0 80 decodes to 0, below 0x80, and is refused.
        const bool overlong = (length == 2 && codePoint < 0x80) ||
                              (length == 3 && codePoint < 0x800) ||
                              (length == 4 && codePoint < 0x10000);
        if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::string> DecodeFormValue(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must exist: "%4" fails, while "%41" passes and gives 4 * 16 + 1 = 65,
            // "A".
            if (i + 2 >= encoded.size()) {
                return std::nullopt;
            }
            const int high = HexDigit(encoded[i + 1]);
            const int low = HexDigit(encoded[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    // Checked on the whole result, because one character may span several escapes, as in "%C3%A9".
    if (!IsValidUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

std::optional<FormQuery> FormQuery::Parse(std::string_view query) {
    FormQuery result;
    std::size_t start = 0;
    // The bound includes the end, where find and substr are still valid and yield an empty pair;
    // the next start lies past it and ends the loop. Empty pairs are skipped, so "a=1&&b" gives
    // a="1" and b="".
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
            const std::size_t eq = pair.find('=');
            const auto key = DecodeFormValue(pair.substr(0, eq));
            const auto value = DecodeFormValue(eq == std::string_view::npos ? std::string_view{}
                                                                            : pair.substr(eq + 1));
            if (!key || !value) {
                return std::nullopt;
            }
            if (!result.Has(*key)) {
                result.pairs_.emplace_back(*key, *value);
            }
        }
        start = end + 1;
    }
    return result;
}

// The pointer leads into this object's own pairs, so it must not outlive the query.
const std::string* FormQuery::Find(std::string_view key) const {
    for (const auto& [k, v] : pairs_) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

// A key present with an empty value returns that empty value, not the fallback; use Has or Find to
// tell absent from empty.
std::string FormQuery::ValueOr(std::string_view key, std::string fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::move(fallback);
}

}  // namespace zumbra::server
