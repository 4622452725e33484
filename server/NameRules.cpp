/*
 * Turns a raw display name into the text to show and the key to compare it by, or refuses it. A
 * name goes through a fixed order of steps: UTF-8 and size check, composition, decoding to code
 * points, trimming, counting, then a check of each remaining character while both strings are
 * built. The order matters, since the decoder relies on checked UTF-8 and the limit applies to the
 * composed, trimmed name. Free text shown to others gets a lighter check that shares the decoder
 * and the forbidden characters.
 */
#include "server/NameRules.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "server/FormQuery.h"

namespace zumbra::server {

namespace {

// Expects text that has passed IsValidUtf8: the lead byte alone decides the length, and
// continuation bytes are not checked. For example, the bytes C3 A9 give 3 from the lead, then 3 <<
// 6 | 0x29 = 0xE9.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                                                     : 4;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1Fu)
                      : length == 3 ? (lead & 0x0Fu)
                                    : (lead & 0x07u);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3Fu);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Separators and bidirectional marks are refused along with control characters, because they can
// break the line or reorder the text around them.
bool IsForbidden(char32_t cp) {
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    const bool lineBreak = cp == 0x2028 || cp == 0x2029;
    const bool bidi = cp == 0x061C || cp == 0x200E || cp == 0x200F ||
                      (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    return control || lineBreak || bidi;
}

// Characters that draw nothing (zero-width spaces and joiners, fillers, variation selectors):
// inside a name they make "A<zero width>na" a second "Ana".
bool IsInvisible(char32_t cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

// The composed form, so that one name typed as letters plus accents and as accented letters is
// one name; nullopt when the text cannot be normalised.
std::optional<std::string> ComposedForm(std::string_view utf8) {
    // ICU calls do nothing once status holds a failure, so the one check after the last call
    // covers them all. The normaliser is a shared ICU instance and must not be closed here.
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    // UTF-16 never needs more units than UTF-8 needs bytes; the extra unit leaves room for a
    // terminator.
    std::vector<UChar> wide(utf8.size() + 1);
    int32_t wideLength = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    // Composition never lengthens a text by more than a few times; leave generous room.
    std::vector<UChar> composed(wide.size() * 3 + 16);
    const int32_t composedLength = unorm2_normalize(nfc, wide.data(), wideLength, composed.data(),
                                                    static_cast<int32_t>(composed.size()), &status);
    // One UTF-16 unit becomes at most three UTF-8 bytes, as a surrogate pair makes four out of two
    // units.
    std::string out(static_cast<std::size_t>(composedLength) * 3 + 4, '\0');
    int32_t outLength = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, composed.data(),
                composedLength, &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(outLength));
    return out;
}

// Used for trimming only. U+200B and U+FEFF also count as invisible, so they are dropped at the
// ends of a name but refuse it when inside. Tabs and line feeds are not listed, so they refuse a
// name even at its ends.
bool IsBlank(char32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

}  // namespace

NameRules::NameRules() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (locale_ == static_cast<locale_t>(0)) {
        throw std::runtime_error("the C.UTF-8 locale is missing; display names cannot be compared");
    }
}

NameRules::~NameRules() {
    freelocale(locale_);
}

std::optional<DisplayName> NameRules::Normalize(std::string_view raw) const {
    // The size limit bounds the work below and keeps the int32_t lengths handed to ICU in range.
    if (!IsValidUtf8(raw) || raw.size() > 4 * 1024) {
        return std::nullopt;
    }
    // Plain ASCII is already in composed form; most names are, and this skips the converter.
    const bool ascii = std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const auto composed = ascii ? std::optional<std::string>(raw) : ComposedForm(raw);
    if (!composed) {
        return std::nullopt;
    }
    std::vector<char32_t> cps = DecodeUtf8(*composed);
    std::size_t begin = 0;
    std::size_t end = cps.size();
    while (begin < end && IsBlank(cps[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(cps[end - 1])) {
        --end;
    }
    // Counts code points after composition, so "e" followed by U+0301 is one character, not two.
    const std::size_t count = end - begin;
    if (count == 0 || count > kMaxCharacters) {
        return std::nullopt;
    }
    DisplayName name;
    for (std::size_t i = begin; i < end; ++i) {
        if (IsForbidden(cps[i]) || IsInvisible(cps[i])) {
            return std::nullopt;
        }
        AppendUtf8(name.text, cps[i]);
        // Lowercases one code point at a time with the locale held by this object, so the key does
        // not depend on the process's own locale. "ANA" and "Ana" both get the key "ana".
        const auto folded = towlower_l(static_cast<wint_t>(cps[i]), locale_);
        AppendUtf8(name.key, static_cast<char32_t>(folded));
    }
    return name;
}

bool IsSafeShownText(std::string_view text, std::size_t maxBytes) {
    // The length is tested first, so an oversized text is never scanned. An empty text passes.
    if (text.size() > maxBytes || !IsValidUtf8(text)) {
        return false;
    }
    for (char32_t cp : DecodeUtf8(text)) {
        if (IsForbidden(cp)) {
            return false;
        }
    }
    return true;
}

}  // namespace zumbra::server
