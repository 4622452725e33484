/*
 * Note and Flush share one map from failure kind to the time of its last line and the count held
 * back since. Note adds entries and decides between logging and counting; Flush reports leftover
 * counts and removes quiet kinds. Both change the map under the mutex and write to the logger
 * after releasing it, so slow log output does not block other callers.
 */
#include "server/FailureLog.h"

#include <spdlog/spdlog.h>

namespace zumbra::server {

FailureLog::FailureLog(const Clock& clock, std::shared_ptr<spdlog::logger> log,
                       std::int64_t intervalMs)
    : clock_(clock), log_(std::move(log)), intervalMs_(intervalMs) {}

void FailureLog::Note(spdlog::level::level_enum level, std::string_view kind,
                      std::string_view detail) {
    const std::int64_t now = clock_.NowMs();
    std::uint64_t unsaid = 0;
    {
        std::lock_guard lock(mutex_);
        // The map's transparent comparison finds the kind without building a string.
        auto found = kinds_.find(kind);
        if (found == kinds_.end()) {
            found = kinds_.emplace(std::string(kind), Kind{}).first;
        } else if (now - found->second.lastLineMs < intervalMs_) {
            ++found->second.suppressed;
            return;
        }
        // With a 60 s interval, failures at 0, 10, 20 and 60 s give a line at 0 and one at 60 that
        // adds "2 more".
        Kind& k = found->second;
        k.level = level;
        k.lastLineMs = now;
        unsaid = k.suppressed;
        k.suppressed = 0;
    }
    if (unsaid == 0) {
        log_->log(level, "{}: {}", kind, detail);
    } else {
        log_->log(level, "{}: {} ({} more since the last such line)", kind, detail, unsaid);
    }
}

void FailureLog::Flush() {
    const std::int64_t now = clock_.NowMs();
    struct Line {
        spdlog::level::level_enum level;
        std::string kind;
        std::uint64_t count;
    };
    std::vector<Line> lines;
    {
        std::lock_guard lock(mutex_);
        for (auto it = kinds_.begin(); it != kinds_.end();) {
            Kind& k = it->second;
            if (now - k.lastLineMs < intervalMs_) {
                ++it;
                continue;
            }
            if (k.suppressed > 0) {
                lines.push_back({k.level, it->first, k.suppressed});
                k.suppressed = 0;
                // The summary counts as the kind's line, so a failure right after it is only
                // counted.
                k.lastLineMs = now;
                ++it;
            } else {
                // Quiet for a whole interval: the next failure of the kind is logged at once.
                it = kinds_.erase(it);
            }
        }
    }
    for (const Line& line : lines) {
        log_->log(line.level, "{}: {} more in the last {} s", line.kind, line.count,
                  static_cast<double>(intervalMs_) / 1000.0);
    }
}

}  // namespace zumbra::server
