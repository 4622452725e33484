#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// A runtime's log: every line is kept in memory (the newest `Capacity()` of them) so tests can
// read what was logged, and echoed to spdlog when echo is on (the app turns it on; tests leave
// it off). Never log a password, an identity token or a push token.
class LogSink {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    LogSink() = default;
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    void Write(LogLevel level, std::string text);
    void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    [[nodiscard]] const std::deque<LogLine>& Lines() const { return lines_; }
    // Whether a kept line at `minLevel` or above contains `fragment`.
    [[nodiscard]] bool Contains(std::string_view fragment,
                                LogLevel minLevel = LogLevel::Debug) const;
    // Kept lines exactly equal to `text`.
    [[nodiscard]] std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

    void SetEcho(bool echo) { echo_ = echo; }
    // Lines below this level are dropped, neither kept nor echoed.
    void SetMinLevel(LogLevel level) { minLevel_ = level; }
    void SetCapacity(std::size_t lines);
    [[nodiscard]] std::size_t Capacity() const { return capacity_; }

private:
    std::deque<LogLine> lines_;
    std::size_t capacity_ = kDefaultCapacity;
    LogLevel minLevel_ = LogLevel::Debug;
    bool echo_ = false;
};

}  // namespace engine
