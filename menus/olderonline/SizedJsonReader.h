#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

// Reads JSON texts into the very values platform::ParseJson gives (same members, same order, a
// repeated member keeping its first place and its last value; none for a text that is not JSON),
// but builds each array and object once at its final size: the parser's own building grows them
// element by element, and the reallocations and frees were most of the time a game list took to
// read. One reader kept for many texts reuses its buffers.
class SizedJsonReader {
public:
    [[nodiscard]] std::optional<platform::Json> Read(std::string_view text);

    // The parser's events; only the reader itself calls them.
    bool null();
    bool boolean(bool value);
    bool number_integer(platform::Json::number_integer_t value);
    bool number_unsigned(platform::Json::number_unsigned_t value);
    bool number_float(platform::Json::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(platform::Json::binary_t& value);
    bool start_object(std::size_t size);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const Exception& /*error*/) {
        return false;
    }

private:
    struct Open {
        std::size_t firstValue;
        std::size_t firstName;
    };

    bool Add(platform::Json&& value);

    // The values and member names of the arrays and objects not closed yet, innermost last.
    std::vector<platform::Json> values_;
    std::vector<std::string> names_;
    std::vector<Open> open_;
    platform::Json root_;
};
