/*
 * Walks UTF-8 text one character at a time to measure, cut and step through it. StepAt decides how
 * far each step goes, and the functions that read text advance by it from the start, so they agree
 * on where characters begin even in malformed text.
 */
#include "engine/ui/Utf.h"

namespace engine::ui::utf {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0U) == 0x80U;
}

// Length in bytes of the character starting at `offset`, and its UTF-16 units.
struct Step {
    std::size_t bytes = 1;
    std::size_t units = 1;
};

// Takes the length from the lead byte and checks that the continuation bytes follow. A stray,
// cut-off or broken sequence steps one byte and one unit. C3 A9 gives 2 bytes and 1 unit; a
// four-byte character needs a surrogate pair, so 2 units. The offset must lie inside the text.
Step StepAt(std::string_view s, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(s[offset]);
    std::size_t expected = 1;
    if ((lead & 0xE0U) == 0xC0U) {
        expected = 2;
    } else if ((lead & 0xF0U) == 0xE0U) {
        expected = 3;
    } else if ((lead & 0xF8U) == 0xF0U) {
        expected = 4;
    }
    if (offset + expected > s.size()) {
        return {};
    }
    for (std::size_t i = 1; i < expected; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[offset + i]))) {
            return {};
        }
    }
    return {expected, expected == 4 ? 2U : 1U};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Step step = StepAt(utf8, i);
        units += step.units;
        i += step.bytes;
    }
    return units;
}

// The result points into the given text and lives no longer than it. With limit 2, "a" followed by
// a four-byte character gives just "a", as the pair would make 3 units.
std::string_view TruncateToUtf16(std::string_view utf8, std::size_t limit) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Step step = StepAt(utf8, i);
        if (units + step.units > limit) {
            break;
        }
        units += step.units;
        i += step.bytes;
    }
    return utf8.substr(0, i);
}

// Scans from the start so that malformed bytes split as they do elsewhere. In "aé" (3 bytes)
// offsets 3 and 2 both give 1, and offset 1 gives 0.
std::size_t PreviousBoundary(std::string_view utf8, std::size_t offset) {
    if (offset > utf8.size()) {
        offset = utf8.size();
    }
    std::size_t boundary = 0;
    for (std::size_t i = 0; i < offset;) {
        boundary = i;
        i += StepAt(utf8, i).bytes;
    }
    return boundary;
}

std::size_t NextBoundary(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) {
        return utf8.size();
    }
    std::size_t i = 0;
    // Passes the offset, so one inside a character gives that character's end: in "aé" offsets 1
    // and 2 both give 3.
    while (i <= offset) {
        i += StepAt(utf8, i).bytes;
    }
    return i;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += StepAt(utf8, i).bytes) {
        ++count;
    }
    return count;
}

std::string Repeat(std::string_view mask, std::size_t count) {
    std::string out;
    out.reserve(mask.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        out += mask;
    }
    return out;
}

}  // namespace engine::ui::utf
