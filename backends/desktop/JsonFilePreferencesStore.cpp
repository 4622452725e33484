/*
 * Keeps preferences in memory and writes them to a JSON file on request. The constructor loads the
 * file, getters and setters then work on values_ alone, and dirty_ records that memory may differ
 * from the file. Changes reach the disk only through Save(), so those made after the last
 * successful one are lost when the store goes away.
 */
#include "backends/desktop/JsonFilePreferencesStore.h"

#include <utility>

#include "backends/desktop/Logging.h"
#include "platform/Json.h"

namespace backends::desktop {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

std::string Text(const platform::Json& object) {
    // Broken UTF-8 in a value is replaced rather than allowed to stop the save.
    return object.dump(2, ' ', false, platform::Json::error_handler_t::replace) + "\n";
}

}  // namespace

JsonFilePreferencesStore::JsonFilePreferencesStore(std::filesystem::path file,
                                                   platform::Logger logger, FileCalls calls)
    : file_(std::move(file)), log_(LoggerOrDefault(std::move(logger))), calls_(std::move(calls)) {
    Load();
}

void JsonFilePreferencesStore::Load() {
    const FileRead read = ReadWholeFile(file_, kMaxFileBytes);
    if (!read.exists) {
        return;
    }
    std::string problem = read.error;
    std::optional<platform::Json> json;
    if (problem.empty()) {
        json = platform::ParseJson(read.content);
        if (!json) {
            problem = "it is not JSON";
        } else if (!json->is_object()) {
            problem = "it is not a JSON object";
        }
    }
    // An empty problem means json holds an object, so it can be dereferenced. Loading leaves
    // dirty_ false, so a Save() with no change in between does not rewrite the file, even if
    // members were skipped.
    if (problem.empty()) {
        for (const std::string& key : values_.ReplaceFromJson(*json)) {
            log_(platform::LogSeverity::Warning, "Preferences file " + file_.string() +
                                                     ": skipped \"" + key +
                                                     "\", which is neither a whole number nor a "
                                                     "string");
        }
        return;
    }
    // The store is still empty and not dirty here, so no new file appears until something is
    // changed and saved.
    const auto aside = MoveFileAside(file_);
    log_(platform::LogSeverity::Error,
         "Preferences file " + file_.string() + " is unreadable (" + problem + "); " +
             (aside ? "moved it to " + aside->string() : std::string("could not move it aside")) +
             " and started with default preferences");
}

int JsonFilePreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

std::string JsonFilePreferencesStore::GetString(std::string_view key,
                                                std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

void JsonFilePreferencesStore::SetInt(std::string_view key, int value) {
    // Setting the value a key already has also marks the store dirty; the old value is not
    // compared.
    values_.SetInt(key, value);
    dirty_ = true;
}

void JsonFilePreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    dirty_ = true;
}

bool JsonFilePreferencesStore::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void JsonFilePreferencesStore::DeleteKey(std::string_view key) {
    // Deleting an absent key changes nothing, so it must not cause a write.
    if (values_.HasKey(key)) {
        values_.DeleteKey(key);
        dirty_ = true;
    }
}

void JsonFilePreferencesStore::DeleteAll() {
    values_.DeleteAll();
    dirty_ = true;
}

bool JsonFilePreferencesStore::Save() {
    if (!dirty_) {
        return true;
    }
    const FileResult result =
        WriteFileAtomically(file_, Text(values_.ToJson()), kFileMode, kFolderMode, calls_);
    // dirty_ stays true after a failure, so the next Save() tries again.
    if (!result.ok) {
        log_(platform::LogSeverity::Error, "Could not save the preferences: " + result.error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace backends::desktop
