#pragma once

#include <string_view>

namespace platform {

// Whether a service may be reached at url: https anywhere, plain http only on this machine,
// since passwords and tokens would travel in clear.
[[nodiscard]] bool IsSafeServiceAddress(std::string_view url);

}  // namespace platform
