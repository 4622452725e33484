/*
 * Checks that the file of secrets stays private and survives a failed save, and that the user's
 * folders follow the XDG variables. The store tests work on real files in a temporary folder and
 * open a second store on the same path to see what is on disk. One of them replaces a system call
 * through FileCalls to force a failure, and LogRecorder keeps the messages.
 */
#include "backends/desktop/FileCredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "backends/desktop/UserFolders.h"
#include "tests/backends/desktop/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace backends::desktop {
namespace {

using testing::LogRecorder;
using testsupport::TempFolder;

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and leaves the nine permission bits, so a regular file of mode
    // 0600 compares equal to 0600.
    return info.st_mode & 0777;
}

TEST(FileCredentialStore, FileAndFolderAreReadableByTheUserOnly) {
    TempFolder folder;
    const UserFolders folders = UserFolders::FromProfile(folder.Path());
    FileCredentialStore store(folders.CredentialsFile());
    ASSERT_TRUE(store.Put("account", "s3cret"));
    EXPECT_EQ(ModeOf(folders.CredentialsFile()), 0600u);
    EXPECT_EQ(ModeOf(folders.data), 0700u);
    EXPECT_NE(folders.CredentialsFile().parent_path(), folders.PreferencesFile().parent_path());

    FileCredentialStore reloaded(folders.CredentialsFile());
    EXPECT_EQ(reloaded.Get("account"), "s3cret");
    EXPECT_TRUE(reloaded.Delete("account"));
    // Deleting a key that is already gone still counts as success.
    EXPECT_TRUE(reloaded.Delete("account"));
    // A new store reads the file again, which shows that the deletion was saved and not only made
    // in memory.
    EXPECT_EQ(FileCredentialStore(folders.CredentialsFile()).Get("account"), std::nullopt);
}

TEST(FileCredentialStore, FailedWriteKeepsThePreviousSecret) {
    TempFolder folder;
    const auto file = folder.Path() / "credentials.json";
    FileCredentialStore(file).Put("account", "old");
    FileCalls calls = FileCalls::Posix();
    // Without the rename the new content never takes the place of the old file.
    calls.rename = [](const char*, const char*) { return -1; };
    LogRecorder log;
    FileCredentialStore store(file, log.Logger(), calls);
    EXPECT_FALSE(store.Put("account", "new"));
    // The store takes back the change in memory too, so that Get agrees with the file after a Put
    // that returned false.
    EXPECT_EQ(store.Get("account"), "old");
    EXPECT_EQ(FileCredentialStore(file).Get("account"), "old");
    for (const auto& [severity, line] : log.lines) {
        // The failure may be logged, but never with the secret in it.
        EXPECT_EQ(line.find("new"), std::string::npos) << line;
    }
}

TEST(FileCredentialStore, FileOpenToOthersIsMadePrivateAgain) {
    TempFolder folder;
    const auto file = folder.Path() / "credentials.json";
    FileCredentialStore(file).Put("account", "s");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    LogRecorder log;
    FileCredentialStore store(file, log.Logger());
    // Opening the store is enough to correct the mode; no Put has happened since the chmod.
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_TRUE(log.Has(platform::LogSeverity::Warning, "made it private"));
    EXPECT_EQ(store.Get("account"), "s");
}

TEST(UserFolders, FollowTheXdgVariablesAndIgnoreRelativeOnes) {
    struct Case {
        const char* config;
        const char* data;
        const char* configWanted;
        const char* dataWanted;
    };
    // A null pointer leaves the variable unset. A relative path or an empty value is treated the
    // same way, and the folder under HOME is used.
    const Case cases[] = {
        {"/x/conf", "/x/data", "/x/conf/zumbra", "/x/data/zumbra"},
        {nullptr, nullptr, "/home/p/.config/zumbra", "/home/p/.local/share/zumbra"},
        {"relative", "", "/home/p/.config/zumbra", "/home/p/.local/share/zumbra"},
    };
    const char* savedHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string home = savedHome != nullptr ? savedHome : "";
    ::setenv("HOME", "/home/p", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configWanted);
        c.config != nullptr ? ::setenv("XDG_CONFIG_HOME", c.config, 1)
                            : ::unsetenv("XDG_CONFIG_HOME");
        c.data != nullptr ? ::setenv("XDG_DATA_HOME", c.data, 1) : ::unsetenv("XDG_DATA_HOME");
        const auto folders = UserFolders::FromEnvironment();
        ASSERT_TRUE(folders.has_value());
        EXPECT_EQ(folders->config, c.configWanted);
        EXPECT_EQ(folders->data, c.dataWanted);
    }
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace backends::desktop
