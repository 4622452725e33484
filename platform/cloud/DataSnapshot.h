#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace platform::cloud {

// A value read from the realtime database at one location: its key (the last path segment) and
// its JSON value, null when nothing is stored there. Children come in key order.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] bool Exists() const { return !value_.is_null(); }
    [[nodiscard]] const Json& Value() const { return value_; }

    // The JSON text of the value; empty when nothing is stored here.
    [[nodiscard]] std::string GetRawJsonValue() const;

    // The child at a key or a slash-separated relative path; a snapshot that does not exist when
    // there is none.
    [[nodiscard]] DataSnapshot Child(std::string_view path) const;
    [[nodiscard]] bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    [[nodiscard]] std::vector<DataSnapshot> Children() const;
    [[nodiscard]] std::size_t ChildrenCount() const;

private:
    std::string key_;
    Json value_;
};

}  // namespace platform::cloud
