#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/olderonline/StrictJsonParser.h"
#include "platform/Json.h"

// Reads JSON texts into the very values platform::ParseJson gives (same members, same order, a
// repeated member keeping its first place and its last value, the same number types; none for a
// text that is not JSON), in one pass of our own strict reader, and builds each array and object
// once at its final size: growing them element by element, and the generic parser's own reading,
// were most of the time a game list took to read. One reader kept for many texts reuses its
// buffers.
class SizedJsonReader {
public:
    [[nodiscard]] std::optional<platform::Json> Read(std::string_view text);

    // For a reader that hands on only some of the events of one strictjson::Parse (whole values
    // only, in text order): Start forgets what an earlier text left, Take gives the value built.
    void Start();
    [[nodiscard]] platform::Json Take() { return std::move(root_); }
    // Right after a value was completed: that value.
    [[nodiscard]] const platform::Json& Last() const {
        return open_.empty() ? root_ : values_.back();
    }
    [[nodiscard]] strictjson::Scratch& Scratch() { return scratch_; }

    // The parser's events.
    void Null() { Add(nullptr); }
    void Bool(bool value) { Add(value); }
    void Integer(std::int64_t value) { Add(value); }
    void Unsigned(std::uint64_t value) { Add(value); }
    void Float(double value) { Add(value); }
    void String(std::string_view value) { Add(value); }
    // A name is kept as a view of the text, but copied where it had an escape (then it is a view
    // of the scratch buffer, which the next text overwrites).
    void Key(std::string_view name) {
        if (name.data() == scratch_.text.data()) {
            name = escapedNames_.emplace_back(name);
        }
        names_.push_back(name);
    }
    void BeginObject() { open_.push_back({values_.size(), names_.size()}); }
    void EndObject();
    void BeginArray() { open_.push_back({values_.size(), names_.size()}); }
    void EndArray();
    void FlatObject(std::span<const strictjson::FlatMember> members);

private:
    struct Open {
        std::size_t firstValue;
        std::size_t firstName;
    };

    // A value is built where it stays: a temporary moved from costs a destruction of its own.
    template <class T>
    platform::Json& Add(T&& value) {
        if (open_.empty()) {
            return root_ = std::forward<T>(value);
        }
        return values_.emplace_back(std::forward<T>(value));
    }

    // The values and member names of the arrays and objects not closed yet, innermost last.
    std::vector<platform::Json> values_;
    std::vector<std::string_view> names_;
    std::deque<std::string> escapedNames_;
    std::vector<Open> open_;
    platform::Json root_;
    strictjson::Scratch scratch_;
};
