/*
 * Filters lines by level, optionally echoes them to spdlog and keeps the newest in a bounded queue
 * that Contains and Count search.
 */
#include "engine/LogSink.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

// The text is passed as an argument, not as the format string, so braces in it print unchanged.
void Echo(LogLevel level, const std::string& text) {
    switch (level) {
        case LogLevel::Debug:
            spdlog::debug("{}", text);
            break;
        case LogLevel::Info:
            spdlog::info("{}", text);
            break;
        case LogLevel::Warning:
            spdlog::warn("{}", text);
            break;
        case LogLevel::Error:
            spdlog::error("{}", text);
            break;
    }
}

}  // namespace

void LogSink::Write(LogLevel level, std::string text) {
    if (level < minLevel_) {
        return;
    }
    if (echo_) {
        Echo(level, text);
    }
    // Needed before the loop below: with capacity 0 its condition holds even for an empty deque,
    // which must not be popped.
    if (capacity_ == 0) {
        return;
    }
    // Makes room for the new line: with capacity 3 and 3 lines held, the oldest one goes.
    while (lines_.size() >= capacity_) {
        lines_.pop_front();
    }
    lines_.push_back({level, std::move(text)});
}

bool LogSink::Contains(std::string_view fragment, LogLevel minLevel) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level >= minLevel && line.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogSink::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

void LogSink::SetCapacity(std::size_t lines) {
    capacity_ = lines;
    while (lines_.size() > capacity_) {
        lines_.pop_front();
    }
}

}  // namespace engine
