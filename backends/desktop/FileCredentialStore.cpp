/*
 * Keeps secrets in a map that mirrors a JSON file. The constructor loads the file once, and Get()
 * then answers from memory alone. Put() and Delete() edit a copy of the map and give it to
 * Write(), which replaces the file first and the map second, so a failed write leaves both the
 * stored and the remembered secrets as they were.
 */
#include "backends/desktop/FileCredentialStore.h"

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "backends/desktop/Logging.h"
#include "platform/Json.h"

namespace backends::desktop {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file, platform::Logger logger,
                                         FileCalls calls)
    : file_(std::move(file)), log_(LoggerOrDefault(std::move(logger))), calls_(std::move(calls)) {
    Load();
}

void FileCredentialStore::Load() {
    struct stat info {};
    // lstat describes a symbolic link itself, so a link is not a regular file here and keeps its
    // mode. The mask picks the group and other bits: 0644 leaves 0044 and is tightened, 0600
    // leaves 0.
    if (::lstat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0077) != 0) {
        ::chmod(file_.c_str(), kFileMode);
        log_(platform::LogSeverity::Warning,
             "Credential file " + file_.string() + " was readable by others; made it private");
    }
    const FileRead read = ReadWholeFile(file_, kMaxFileBytes);
    // No file yet is a normal first start: nothing is logged and the map stays empty.
    if (!read.exists) {
        return;
    }
    std::string problem = read.error;
    if (problem.empty()) {
        const auto json = platform::ParseJson(read.content);
        if (!json || !json->is_object()) {
            problem = "it is not a JSON object";
        } else {
            for (const auto& [key, value] : json->items()) {
                // Members that are not strings are skipped without a log line, and the next
                // Write() drops them from the file, since it writes only the map.
                if (value.is_string()) {
                    secrets_.insert_or_assign(key, value.get<std::string>());
                }
            }
            return;
        }
    }
    // Moving the file keeps the next Write() from replacing its contents.
    const auto aside = MoveFileAside(file_);
    log_(platform::LogSeverity::Error,
         "Credential file " + file_.string() + " is unreadable (" + problem + "); " +
             (aside ? "moved it to " + aside->string() : std::string("could not move it aside")) +
             " and started without stored credentials");
}

bool FileCredentialStore::Write(std::map<std::string, std::string, std::less<>> secrets) {
    platform::Json object = platform::Json::object();
    for (const auto& [key, secret] : secrets) {
        object[key] = secret;
    }
    const FileResult result =
        WriteFileAtomically(file_, platform::ToJsonText(object), kFileMode, kFolderMode, calls_);
    if (!result.ok) {
        log_(platform::LogSeverity::Error, "Could not store credentials: " + result.error);
        return false;
    }
    secrets_ = std::move(secrets);
    return true;
}

bool FileCredentialStore::Put(std::string_view key, std::string_view secret) {
    auto next = secrets_;
    next.insert_or_assign(std::string(key), std::string(secret));
    return Write(std::move(next));
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) const {
    const auto it = secrets_.find(key);
    if (it == secrets_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool FileCredentialStore::Delete(std::string_view key) {
    const auto it = secrets_.find(key);
    // Deleting an absent key succeeds without touching the disk.
    if (it == secrets_.end()) {
        return true;
    }
    auto next = secrets_;
    next.erase(std::string(key));
    return Write(std::move(next));
}

}  // namespace backends::desktop
