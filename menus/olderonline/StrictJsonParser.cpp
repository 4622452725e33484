#include "menus/olderonline/StrictJsonParser.h"

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace strictjson {

namespace {

// The bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

unsigned Byte(const char* p) {
    return static_cast<unsigned char>(*p);
}

// The bytes of a word that are not plain, each as its high bit: above 0x7F, below 0x20, a quote or
// a backslash. Borrows only run upwards from a byte found, so the lowest one set is exact.
std::uint64_t NotPlain(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = ones * 0x80;
    const auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t controls = (word - ones * 0x20) & ~word & highs;
    return (word & highs) | controls | zeroBytes(word ^ (ones * '"')) |
           zeroBytes(word ^ (ones * '\\'));
}

// The first byte from `p` on that is not plain, or `end`. Most strings of a document are names
// and identifiers of a few bytes: eight are looked at in one go, where byte by byte cost a load
// and a table look-up each.
const char* SkipPlain(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t))) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            if (const std::uint64_t special = NotPlain(word); special != 0) {
                return p + std::countr_zero(special) / 8;
            }
            p += sizeof word;
        }
    }
    while (p != end && kPlain[Byte(p)]) {
        ++p;
    }
    return p;
}

bool IsDigit(const char* p, const char* end) {
    return p != end && *p >= '0' && *p <= '9';
}

// Whether a number goes on at `p` after its first digit.
bool ContinuesNumber(const char* p, const char* end) {
    return p != end && (IsDigit(p, end) || *p == '.' || *p == 'e' || *p == 'E');
}

const char* SkipDigits(const char* p, const char* end) {
    while (IsDigit(p, end)) {
        ++p;
    }
    return p;
}

// One UTF-8 sequence of two to four bytes, well-formed (no overlong form, no surrogate, nothing
// beyond U+10FFFF), or null.
const char* SkipUtf8(const char* p, const char* end) {
    const unsigned lead = Byte(p);
    unsigned low = 0x80;
    unsigned high = 0xBF;
    int continuations = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return nullptr;
    }
    ++p;
    for (int k = 0; k < continuations; ++k, ++p) {
        if (p == end || Byte(p) < low || Byte(p) > high) {
            return nullptr;
        }
        low = 0x80;
        high = 0xBF;
    }
    return p;
}

// Four hex digits after "\u", or -1.
int Hex4(const char* p, const char* end) {
    if (end - p < 4) {
        return -1;
    }
    int value = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = p[k];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// "\u" and its four digits, a high surrogate only with its low one after it.
const char* UnescapeCode(const char* p, const char* end, std::string& out) {
    const int first = Hex4(p, end);
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) {
        return nullptr;
    }
    p += 4;
    if (first < 0xD800 || first > 0xDBFF) {
        AppendUtf8(out, static_cast<unsigned>(first));
        return p;
    }
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') {
        return nullptr;
    }
    const int second = Hex4(p + 2, end);
    if (second < 0xDC00 || second > 0xDFFF) {
        return nullptr;
    }
    AppendUtf8(out, 0x10000 + ((static_cast<unsigned>(first) - 0xD800) << 10) +
                        (static_cast<unsigned>(second) - 0xDC00));
    return p + 6;
}

// The escape after a backslash.
const char* Unescape(const char* p, const char* end, std::string& out) {
    if (p == end) {
        return nullptr;
    }
    char c = *p;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            break;
        case 'b':
            c = '\b';
            break;
        case 'f':
            c = '\f';
            break;
        case 'n':
            c = '\n';
            break;
        case 'r':
            c = '\r';
            break;
        case 't':
            c = '\t';
            break;
        case 'u':
            return UnescapeCode(p + 1, end, out);
        default:
            return nullptr;
    }
    out.push_back(c);
    return p + 1;
}

// A number beyond the range of a double, as the parser reads it: strtod with the decimal point of
// the current locale, which is infinite on overflow and refused, and tiny or zero on underflow.
double OutOfRange(const char* begin, const char* end) {
    std::string token(begin, end);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : token) {
        if (c == '.') {
            c = point;
        }
    }
    return std::strtod(token.c_str(), nullptr);
}

}  // namespace

// Bytes are looked at one by one only where they are not plain; a string without an escape is
// never copied.
const char* ReadString(const char* p, const char* end, std::string& scratch,
                       std::string_view& out) {
    const char* run = p;
    bool copying = false;
    for (;;) {
        p = SkipPlain(p, end);
        if (p == end) {
            return nullptr;
        }
        const unsigned c = Byte(p);
        if (c == '"') {
            if (copying) {
                scratch.append(run, p);
                out = scratch;
            } else {
                out = std::string_view(run, static_cast<std::size_t>(p - run));
            }
            return p + 1;
        }
        if (c == '\\') {
            if (!copying) {
                scratch.clear();
                copying = true;
            }
            scratch.append(run, p);
            p = Unescape(p + 1, end, scratch);
            run = p;
        } else if (c < 0x20) {
            return nullptr;
        } else {
            p = SkipUtf8(p, end);
        }
        if (p == nullptr) {
            return nullptr;
        }
    }
}

// The grammar's number; a whole one is Integer or Unsigned while it fits 64 bits, as the parser
// reads it, else a double.
const char* ReadNumber(const char* p, const char* end, Number& out) {
    // Most numbers of a game document are one digit: a card's value and category, a score.
    if (IsDigit(p, end) && !ContinuesNumber(p + 1, end)) {
        out.kind = Number::Kind::Unsigned;
        out.whole = static_cast<std::uint64_t>(*p - '0');
        return p + 1;
    }
    const char* const begin = p;
    const bool negative = p != end && *p == '-';
    if (negative) {
        ++p;
    }
    if (!IsDigit(p, end)) {
        return nullptr;
    }
    p = *p == '0' ? p + 1 : SkipDigits(p, end);
    bool whole = true;
    if (p != end && *p == '.') {
        whole = false;
        if (!IsDigit(++p, end)) {
            return nullptr;
        }
        p = SkipDigits(p, end);
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (!IsDigit(p, end)) {
            return nullptr;
        }
        p = SkipDigits(p, end);
    }
    // Up to 18 digits fit any 64-bit whole number: most numbers are small and read here.
    const char* const digits = negative ? begin + 1 : begin;
    if (whole && p - digits <= 18) {
        std::uint64_t value = 0;
        for (const char* d = digits; d != p; ++d) {
            value = value * 10 + static_cast<std::uint64_t>(*d - '0');
        }
        if (negative) {
            out.kind = Number::Kind::Integer;
            out.integer = -static_cast<std::int64_t>(value);
        } else {
            out.kind = Number::Kind::Unsigned;
            out.whole = value;
        }
        return p;
    }
    if (whole) {
        const auto read = negative ? std::from_chars(begin, p, out.integer)
                                   : std::from_chars(begin, p, out.whole);
        if (read.ec == std::errc() && read.ptr == p) {
            out.kind = negative ? Number::Kind::Integer : Number::Kind::Unsigned;
            return p;
        }
    }
    out.kind = Number::Kind::Float;
    const auto read = std::from_chars(begin, p, out.fraction);
    if (read.ec == std::errc::result_out_of_range) {
        out.fraction = OutOfRange(begin, p);
    } else if (read.ec != std::errc() || read.ptr != p) {
        return nullptr;
    }
    return std::isfinite(out.fraction) ? p : nullptr;
}

namespace {

constexpr std::size_t kWord = sizeof(std::uint64_t);

std::uint64_t Word(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The lowest `bytes` bytes of a word, in the order they stand in the text.
std::uint64_t Mask(std::size_t bytes) {
    return bytes >= kWord ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
}

// Whether the text at `p` starts with the bytes of `name`; the two words are only read where the
// text holds them.
bool Starts(const char* p, const char* end, const KnownName& name) {
    return name.size != 0 && end - p >= static_cast<std::ptrdiff_t>(2 * kWord) &&
           (Word(p) & name.masks[0]) == name.bytes[0] &&
           (Word(p + kWord) & name.masks[1]) == name.bytes[1];
}

// Nothing is known of a name that does not fit two words, nor near the end of the text, where two
// words can no longer be read.
void Remember(const char* quote, const char* end, std::size_t size, KnownName& name) {
    if (std::endian::native != std::endian::little || size > 2 * kWord ||
        end - quote < static_cast<std::ptrdiff_t>(2 * kWord)) {
        name.size = 0;
        return;
    }
    name.masks = {Mask(size), size > kWord ? Mask(size - kWord) : 0};
    name.bytes = {Word(quote) & name.masks[0], Word(quote + kWord) & name.masks[1]};
    name.size = size;
}

// A member's name of plain bytes and its colon, from its opening quote at `p` on, or null.
const char* ReadPlainName(const char* p, const char* end, KnownName& known,
                          std::string_view& name) {
    if (Starts(p, end, known)) {
        name = std::string_view(p + 1, known.size - 3);
        return p + known.size;
    }
    if (p == end || *p != '"') {
        return nullptr;
    }
    const char* const closing = SkipPlain(p + 1, end);
    if (end - closing < 2 || closing[0] != '"' || closing[1] != ':') {
        return nullptr;
    }
    name = std::string_view(p + 1, static_cast<std::size_t>(closing - p - 1));
    Remember(p, end, name.size() + 3, known);
    return closing + 2;
}

// A member's number and the comma or brace after it (not passed over), or null. A one-digit
// number, the most common by far (cards and most scores), is taken without a call.
const char* ReadFlatNumber(const char* p, const char* end, Number& number) {
    if (end - p >= 2 && IsDigit(p, end) && (p[1] == ',' || p[1] == '}')) {
        number.kind = Number::Kind::Unsigned;
        number.whole = static_cast<std::uint64_t>(*p - '0');
        return p + 1;
    }
    p = ReadNumber(p, end, number);
    return p == nullptr || p == end || (*p != ',' && *p != '}') ? nullptr : p;
}

}  // namespace

const char* ReadFlatObject(const char* p, const char* end, FlatObject& out) {
    out.count = 0;
    for (;;) {
        if (out.count == FlatObject::kMost) {
            return nullptr;
        }
        FlatMember& member = out.members[out.count];
        p = ReadPlainName(p, end, out.known[out.count], member.name);
        if (p != nullptr) {
            p = ReadFlatNumber(p, end, member.number);
        }
        if (p == nullptr) {
            return nullptr;
        }
        ++out.count;
        if (*p++ == '}') {
            return p;
        }
    }
}

}  // namespace strictjson
