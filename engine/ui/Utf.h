#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text measured the way input fields count it: in UTF-16 code units, so a character outside
// the basic plane counts two. Malformed bytes count one unit each and are never split further.
namespace engine::ui::utf {

[[nodiscard]] std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of `utf8` that fits in `limit` UTF-16 units, cut only between characters.
[[nodiscard]] std::string_view TruncateToUtf16(std::string_view utf8, std::size_t limit);

// Byte offset of the character boundary before / after `offset` (clamped to the text).
[[nodiscard]] std::size_t PreviousBoundary(std::string_view utf8, std::size_t offset);
[[nodiscard]] std::size_t NextBoundary(std::string_view utf8, std::size_t offset);

// Number of characters (code points, malformed bytes one each).
[[nodiscard]] std::size_t CharacterCount(std::string_view utf8);

// `count` copies of `mask`, for showing a password.
[[nodiscard]] std::string Repeat(std::string_view mask, std::size_t count);

}  // namespace engine::ui::utf
