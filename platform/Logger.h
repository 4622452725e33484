#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class LogSeverity { Info, Warning, Error };

// Where a backend writes its log lines; the app points it at the runtime's log. Lines never
// carry a password, a token or any other secret.
using Logger = std::function<void(LogSeverity severity, std::string_view text)>;

}  // namespace platform
