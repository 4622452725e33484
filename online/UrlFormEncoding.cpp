/*
 * Escapes one query value at a time. "&" and "=" are escaped too, so a query that is already
 * joined must not be passed in.
 */
#include "online/UrlFormEncoding.h"

namespace Marrowgate::Controllers {

namespace {

bool StaysAsItIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
}

}  // namespace

std::string UrlFormEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // No byte grows beyond three characters, so the string never reallocates.
    encoded.reserve(value.size() * 3);
    for (const char ch : value) {
        // Where char is signed, a byte above 0x7F would be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (StaysAsItIs(c)) {
            encoded.push_back(ch);
        } else if (c == ' ') {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            // 0xC3 gives 12 and 3, hence "%C3".
            encoded.push_back(kHex[c >> 4U]);
            encoded.push_back(kHex[c & 0x0FU]);
        }
    }
    return encoded;
}

}  // namespace Marrowgate::Controllers
