#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/TaskError.h"

namespace Marrowgate::Controllers::FirebaseControllers {

inline constexpr std::string_view kAuthenticationErrorText = "Authentication error occured.";

// The text a failed sign-in or account creation shows the player: without an error, the
// generic text; an error without inner errors, its message; otherwise the first inner error
// (nested groups flattened) as "type: message", cut after its last ":" and trimmed (whole when it
// has none), so only the service's own sentence remains.
[[nodiscard]] std::string UserErrorText(const std::optional<platform::cloud::TaskError>& error);

}  // namespace Marrowgate::Controllers::FirebaseControllers
