/*
 * Keeps preferences in one sorted map whose values are either an int or a string, so writing a key
 * with the other type replaces what was there. Reads check the held type before taking the value
 * and fall back to the caller's default. ToJson and ReplaceFromJson convert the whole map to and
 * from a JSON object.
 */
#include "platform/MemoryPreferencesStore.h"

#include <cstdint>
#include <limits>

namespace platform {

int MemoryPreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    // The type check must come before std::get, which throws when the variant holds the other
    // type.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

std::string MemoryPreferencesStore::GetString(std::string_view key,
                                              std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(it->second);
}

void MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPreferencesStore::DeleteAll() {
    values_.clear();
}

bool MemoryPreferencesStore::Save() {
    ++saveCount_;
    return true;
}

// Members come out in key order, whatever order they were set in, because the map is sorted.
Json MemoryPreferencesStore::ToJson() const {
    Json object = Json::object();
    for (const auto& [key, value] : values_) {
        if (std::holds_alternative<int>(value)) {
            object[key] = std::get<int>(value);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

std::vector<std::string> MemoryPreferencesStore::ReplaceFromJson(const Json& object) {
    // Clearing comes first, so a value that is not an object leaves the store empty.
    values_.clear();
    std::vector<std::string> skipped;
    if (!object.is_object()) {
        return skipped;
    }
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            // is_number_integer() is also true for unsigned numbers, so the next branch rules them
            // out: read as a signed 64-bit value, 18446744073709551615 would become -1 and pass
            // the range check.
            values_.insert_or_assign(key, Value(value.get<std::string>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(key, Value(static_cast<int>(value.get<std::int64_t>())));
        } else if (value.is_number_unsigned() &&
                   value.get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            // Parsed non-negative numbers arrive here: 42 is kept, while 3000000000 exceeds the
            // int maximum of 2147483647 and is skipped.
            values_.insert_or_assign(key, Value(static_cast<int>(value.get<std::uint64_t>())));
        } else {
            skipped.push_back(key);
        }
    }
    return skipped;
}

}  // namespace platform
