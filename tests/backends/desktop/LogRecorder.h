/*
 * Collects log lines in memory so that a test can ask afterwards whether a message was logged.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Logger.h"

namespace backends::desktop::testing {

// Keeps every line logged through it.
struct LogRecorder {
    std::vector<std::pair<platform::LogSeverity, std::string>> lines;

    platform::Logger Logger() {
        // Holds a pointer to this recorder, which must outlive whatever logs through it. The text
        // is copied because a view may not last beyond the call.
        return [this](platform::LogSeverity severity, std::string_view text) {
            lines.emplace_back(severity, std::string(text));
        };
    }
    [[nodiscard]] bool Has(platform::LogSeverity severity, std::string_view fragment) const {
        for (const auto& [s, text] : lines) {
            if (s == severity && text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace backends::desktop::testing
