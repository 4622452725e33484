#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Json.h"
#include "platform/PreferencesStore.h"

namespace platform {

// Preferences that live in memory only, for tests and for runs that must leave no trace. Save()
// always succeeds and is counted. Also the value model of stores that persist: ToJson/FromJson
// give the stored form (a JSON object of integers and strings).
class MemoryPreferencesStore : public PreferencesStore {
public:
    using Value = std::variant<int, std::string>;

    MemoryPreferencesStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    [[nodiscard]] std::size_t SaveCount() const { return saveCount_; }
    [[nodiscard]] const std::map<std::string, Value, std::less<>>& Values() const {
        return values_;
    }

    [[nodiscard]] Json ToJson() const;
    // Replaces every value with those of a JSON object. Members that are neither integers within
    // int range nor strings are skipped; their names are returned so the caller can report them.
    std::vector<std::string> ReplaceFromJson(const Json& object);

private:
    std::map<std::string, Value, std::less<>> values_;
    std::size_t saveCount_ = 0;
};

}  // namespace platform
