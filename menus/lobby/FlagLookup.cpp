/*
 * Indexes flag sprites by name and turns server names into row text. RowName steps through the
 * bytes with CharacterLength, which checks one UTF-8 character at a time, and stops at the
 * character limit. The map holds sprite pointers without owning them, so the sprites must outlive
 * the lookup.
 */
#include "menus/lobby/FlagLookup.h"

#include <cstdint>

namespace Marrowgate::UI {

FlagLookup::FlagLookup(const std::vector<const engine::Sprite*>& flagImages) {
    for (const engine::Sprite* sprite : flagImages) {
        if (sprite != nullptr) {
            // emplace keeps the first sprite when two share a name.
            flags_.emplace(sprite->name, sprite);
        }
    }
}

const engine::Sprite* FlagLookup::Find(std::string_view code) const {
    if (code.empty()) {
        return nullptr;
    }
    auto found = flags_.find(code);
    return found == flags_.end() ? nullptr : found->second;
}

namespace {

// Bytes of the UTF-8 character at `i`, or 0 for a byte that starts none.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so none
    // of them counts as a lead byte.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
    }
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string RowName(std::string_view name, std::size_t maxCharacters) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < name.size() && characters < maxCharacters) {
        const std::size_t length = CharacterLength(name, i);
        if (length == 0) {
            // Skips one byte only, so a good character after a broken one survives: the bytes E2
            // 41 lose E2 and keep "A".
            ++i;
            continue;
        }
        const auto lead = static_cast<std::uint8_t>(name[i]);
        // Dropped control characters do not use up the limit: "Al", a line feed and "ex" count as
        // four characters.
        if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
            shown.append(name.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return shown;
}

}  // namespace Marrowgate::UI
