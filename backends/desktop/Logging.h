#pragma once

#include "platform/Logger.h"

namespace backends::desktop {

// The logger to use: the given one, or spdlog's default logger when none was given.
[[nodiscard]] platform::Logger LoggerOrDefault(platform::Logger logger);

}  // namespace backends::desktop
