#pragma once

#include <string_view>
#include <vector>

namespace platform::cloud {

// The keys of a slash-separated database path; empty segments ("a//b", a leading or trailing
// slash) are dropped, as the database does. The views point into `path`.
[[nodiscard]] std::vector<std::string_view> PathSegments(std::string_view path);

}  // namespace platform::cloud
