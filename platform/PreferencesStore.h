#pragma once

#include <string>
#include <string_view>

namespace platform {

// The app's key-value settings: integers and strings under string keys, kept between runs.
// A key holds one value of one type; writing the other type replaces it. A read of an absent key
// or of a key that holds the other type gives the caller's default, never an error. Changes live
// in memory until Save() writes them out; the runtime saves on pause and on quit as well.
// Main thread only.
class PreferencesStore {
public:
    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    virtual ~PreferencesStore() = default;

    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of either type.
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change so far to lasting storage. Returns false when that failed; the values
    // stay in memory and the previous stored state is left whole (the failure is logged by the
    // implementation).
    virtual bool Save() = 0;
};

}  // namespace platform
