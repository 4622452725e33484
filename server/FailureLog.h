#pragma once

#include <spdlog/logger.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/Clock.h"

namespace zumbra::server {

// Failed requests logged as a summary rather than a line each, so that a flood of bad or failing
// requests cannot flood the log: per kind (a fixed text such as "game request failed") at most
// one line per interval, the first failure of the interval with its detail; the failures after it
// are only counted, and the count goes out with the kind's next line or, once the interval has
// passed, with Flush. Thread-safe.
class FailureLog {
public:
    FailureLog(const Clock& clock, std::shared_ptr<spdlog::logger> log, std::int64_t intervalMs);
    FailureLog(const FailureLog&) = delete;
    FailureLog& operator=(const FailureLog&) = delete;

    void Note(spdlog::level::level_enum level, std::string_view kind, std::string_view detail);
    // Logs the counts of kinds whose interval has passed with failures left unsaid; the server's
    // timer calls it.
    void Flush();

private:
    struct Kind {
        spdlog::level::level_enum level = spdlog::level::info;
        std::int64_t lastLineMs = 0;
        std::uint64_t suppressed = 0;
    };

    const Clock& clock_;
    std::shared_ptr<spdlog::logger> log_;
    std::int64_t intervalMs_;
    std::mutex mutex_;
    std::map<std::string, Kind, std::less<>> kinds_;
};

}  // namespace zumbra::server
