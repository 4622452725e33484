/*
 * Cuts incoming bytes into lines and gathers fields until an empty line completes the event. Lines
 * and events may be spread over several Feed() calls, so both are kept between calls.
 */
#include "backends/cloud/SseParser.h"

namespace backends::cloud {

std::vector<SseEvent> SseParser::Feed(std::string_view bytes) {
    std::vector<SseEvent> out;
    if (broken_) {
        return out;
    }
    partial_.append(bytes);
    std::size_t start = 0;
    for (std::size_t end = partial_.find('\n'); end != std::string::npos && !broken_;
         end = partial_.find('\n', start)) {
        std::string_view line(partial_.data() + start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        Line(line, out);
        start = end + 1;
    }
    // Erased only after the loop, because the line views point into this buffer. After "data:
    // a\nda" the tail "da" waits for the next bytes.
    partial_.erase(0, start);
    if (broken_ || partial_.size() > kMaxLineBytes) {
        broken_ = true;
        partial_.clear();
    }
    return out;
}

void SseParser::Line(std::string_view line, std::vector<SseEvent>& out) {
    if (line.empty()) {
        // An event without a data line is dropped, and its name is cleared with it.
        if (hasData_) {
            out.push_back(SseEvent{event_.empty() ? "message" : event_, data_});
        }
        event_.clear();
        data_.clear();
        hasData_ = false;
        return;
    }
    if (line.front() == ':') {
        return;
    }
    const std::size_t colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value =
        colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    // Only one space is removed: "data:  x" gives " x".
    if (value.starts_with(' ')) {
        value.remove_prefix(1);
    }
    if (field == "event") {
        event_ = value;
    } else if (field == "data") {
        // Asks the flag, not the text, so that an empty first data line still counts.
        if (hasData_) {
            data_ += '\n';
        }
        data_ += value;
        hasData_ = true;
        if (data_.size() > kMaxLineBytes) {
            broken_ = true;
        }
    }
}

}  // namespace backends::cloud
