#pragma once

#include <filesystem>

#include "backends/desktop/WholeFile.h"
#include "platform/Logger.h"
#include "platform/MemoryPreferencesStore.h"

namespace backends::desktop {

// Preferences kept in one JSON file (an object of integers and strings), read when the store is
// made and replaced atomically on Save(). A file that cannot be read, is not JSON or is not an
// object is moved aside ("<file>.unreadable") with an error line, and the store starts empty;
// members of other types are skipped with a warning. Save() writes only when something changed.
class JsonFilePreferencesStore final : public platform::PreferencesStore {
public:
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    explicit JsonFilePreferencesStore(std::filesystem::path file, platform::Logger logger = {},
                                      FileCalls calls = FileCalls::Posix());

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    platform::Logger log_;
    FileCalls calls_;
    platform::MemoryPreferencesStore values_;
    bool dirty_ = false;
};

}  // namespace backends::desktop
