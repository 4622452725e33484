#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace zumbra::rules::detail {

// Stored records are read the way they were always read: from the member's text, so a number or
// boolean that was written as a JSON string still reads.
std::optional<int> ReadWholeNumber(const nlohmann::json& value);
std::optional<bool> ReadBoolean(const nlohmann::json& value);

}  // namespace zumbra::rules::detail
