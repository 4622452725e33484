/*
 * Passes a given logger through, or builds one that forwards each severity to the matching spdlog
 * level.
 */
#include "backends/desktop/Logging.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace backends::desktop {

platform::Logger LoggerOrDefault(platform::Logger logger) {
    if (logger) {
        return logger;
    }
    return [](platform::LogSeverity severity, std::string_view text) {
        switch (severity) {
            case platform::LogSeverity::Info:
                // The text goes in as an argument, so braces inside it are not read as format
                // fields.
                spdlog::info("{}", text);
                break;
            case platform::LogSeverity::Warning:
                spdlog::warn("{}", text);
                break;
            case platform::LogSeverity::Error:
                spdlog::error("{}", text);
                break;
        }
    };
}

}  // namespace backends::desktop
