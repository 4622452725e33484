#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace backends::cloud {

// One dispatched server-sent event.
struct SseEvent {
    std::string event;
    std::string data;
};

// Splits a text/event-stream into events. Comment lines (": ping") and fields other than
// "event" and "data" are skipped; several data lines join with "\n"; an event without an
// "event" field is named "message". Lines may end in "\n" or "\r\n".
class SseParser {
public:
    // A line longer than this ends the stream as broken.
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

    // The events completed by these bytes, in stream order. After Broken() turned true every
    // later call answers nothing.
    std::vector<SseEvent> Feed(std::string_view bytes);
    [[nodiscard]] bool Broken() const { return broken_; }

private:
    void Line(std::string_view line, std::vector<SseEvent>& out);

    std::string partial_;
    std::string event_;
    std::string data_;
    bool hasData_ = false;
    bool broken_ = false;
};

}  // namespace backends::cloud
