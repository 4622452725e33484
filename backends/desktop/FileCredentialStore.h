#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "backends/desktop/WholeFile.h"
#include "platform/CredentialStore.h"
#include "platform/Logger.h"

namespace backends::desktop {

// Secrets in a JSON file of their own (key to text), mode 0600 in a folder of mode 0700, apart
// from the preferences; every change replaces the file atomically. A file found readable by
// others is made private again, with a warning; an unreadable one is moved aside with an error
// line. No secret is ever logged.
class FileCredentialStore final : public platform::CredentialStore {
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    explicit FileCredentialStore(std::filesystem::path file, platform::Logger logger = {},
                                 FileCalls calls = FileCalls::Posix());

    bool Put(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Delete(std::string_view key) override;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    // The secrets become the current ones only once they are safely on disk.
    bool Write(std::map<std::string, std::string, std::less<>> secrets);

    std::filesystem::path file_;
    platform::Logger log_;
    FileCalls calls_;
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace backends::desktop
