/*
 * Checks that preferences saved to a JSON file come back in the next run, and that a save which
 * breaks off leaves the last good file in place. A store reads its file when it is built and
 * writes it in Save, so a new store on the same path plays the part of the next run. Some tests
 * replace a single entry of FileCalls to stop a save at a chosen step or to count its calls.
 */
#include "backends/desktop/JsonFilePreferencesStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tests/backends/desktop/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace backends::desktop {
namespace {

using testing::LogRecorder;
using testsupport::TempFolder;

// A type of its own, so that EXPECT_THROW cannot take another exception for the simulated one.
struct SimulatedCrash {};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteRaw(const std::filesystem::path& file, const std::string& text) {
    // An ofstream creates no folders, and the profile folder may not exist yet.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store opens the file.
    std::ofstream(file) << text;
}

class JsonFilePreferences : public ::testing::Test {
protected:
    // Lies one level below the temporary folder, so the first save also needs the profile folder
    // to be made.
    std::filesystem::path File() const { return folder.Path() / "profile" / "preferences.json"; }

    void SaveFirstVersion() {
        JsonFilePreferencesStore store(File(), log.Logger());
        store.SetInt("sound", 1);
        store.SetString("PlayerName", "Ana");
        ASSERT_TRUE(store.Save());
    }

    void ExpectFirstVersion() {
        JsonFilePreferencesStore reloaded(File(), log.Logger());
        EXPECT_EQ(reloaded.GetInt("sound"), 1);
        EXPECT_EQ(reloaded.GetString("PlayerName"), "Ana");
        // Only the interrupted save sets this key, so its absence shows that nothing of that save
        // got through.
        EXPECT_FALSE(reloaded.HasKey("Multiplayer"));
    }

    TempFolder folder;
    LogRecorder log;
};

TEST_F(JsonFilePreferences, SavedValuesComeBackInTheNextRun) {
    SaveFirstVersion();
    {
        JsonFilePreferencesStore store(File(), log.Logger());
        store.SetString("Email", "a@b.c");
        store.DeleteKey("PlayerName");
        ASSERT_TRUE(store.Save());
    }
    JsonFilePreferencesStore reloaded(File(), log.Logger());
    EXPECT_EQ(reloaded.GetInt("sound"), 1);
    EXPECT_EQ(reloaded.GetString("Email"), "a@b.c");
    EXPECT_FALSE(reloaded.HasKey("PlayerName"));
    // The value is a number, and asking for it as text gives the default rather than "1".
    EXPECT_EQ(reloaded.GetString("sound", "default"), "default");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonFilePreferences, CrashBetweenWriteAndRenameKeepsThePreviousFile) {
    SaveFirstVersion();
    FileCalls calls = FileCalls::Posix();
    // Stops Save when the new content is in the temporary file but does not yet bear the real
    // name. The return type has to be written out, because a body that only throws would be
    // deduced as void.
    calls.rename = [](const char*, const char*) -> int { throw SimulatedCrash{}; };
    {
        JsonFilePreferencesStore store(File(), log.Logger(), calls);
        store.SetInt("Multiplayer", 1);
        store.SetString("PlayerName", "Bea");
        EXPECT_THROW(store.Save(), SimulatedCrash);
    }
    ExpectFirstVersion();

    // The next run's save replaces the leftover temporary file as well.
    JsonFilePreferencesStore store(File(), log.Logger());
    store.SetInt("Multiplayer", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(JsonFilePreferencesStore(File()).GetInt("Multiplayer"), 1);
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(JsonFilePreferences, FailedWriteReportsFailureAndKeepsThePreviousFile) {
    SaveFirstVersion();
    const std::string before = Contents(File());
    FileCalls calls = FileCalls::Posix();
    bool first = true;
    // The first call writes half and says so, which makes the store ask for the rest; the second
    // call then fails as on a full disk. Of 100 bytes, 50 reach the temporary file.
    calls.write = [&first](int fd, const void* data, std::size_t size) -> ssize_t {
        if (first) {
            first = false;
            return ::write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    };
    JsonFilePreferencesStore store(File(), log.Logger(), calls);
    store.SetString("PlayerName", "A much longer name than before");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Has(platform::LogSeverity::Error, "Could not save the preferences"));
    EXPECT_EQ(Contents(File()), before);
    // Unlike after a crash, the store is still running and removes its temporary file itself.
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
    // The change stays in memory although it did not reach the file.
    EXPECT_EQ(store.GetString("PlayerName"), "A much longer name than before");
}

TEST_F(JsonFilePreferences, UnreadableFileIsMovedAsideAndDefaultsUsed) {
    // A document cut short, an array, a bare string and bytes that are not valid UTF-8: only a
    // complete JSON object is accepted.
    for (const char* text : {"{\"sound\":1", "[1,2]", "\"text\"", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        WriteRaw(File(), text);
        LogRecorder recorder;
        JsonFilePreferencesStore store(File(), recorder.Logger());
        EXPECT_FALSE(store.HasKey("sound"));
        EXPECT_TRUE(recorder.Has(platform::LogSeverity::Error, "moved it to"));
        const std::filesystem::path aside = File().string() + ".unreadable";
        EXPECT_EQ(Contents(aside), text);
        EXPECT_FALSE(std::filesystem::exists(File()));

        store.SetInt("sound", 0);
        EXPECT_TRUE(store.Save());
        // The default of 5 differs from the saved 0, so a 0 must come from the file.
        EXPECT_EQ(JsonFilePreferencesStore(File()).GetInt("sound", 5), 0);
        // Without this the next round would find the name taken and its file would be set aside as
        // ".unreadable-1".
        std::filesystem::remove(aside);
        std::filesystem::remove(File());
    }
}

TEST_F(JsonFilePreferences, SecondUnreadableFileDoesNotReplaceTheFirstSetAside) {
    WriteRaw(File(), "first");
    // Building the store is what moves the file aside, which frees the name for the second text.
    JsonFilePreferencesStore first(File(), log.Logger());
    WriteRaw(File(), "second");
    JsonFilePreferencesStore second(File(), log.Logger());
    EXPECT_EQ(Contents(File().string() + ".unreadable"), "first");
    EXPECT_EQ(Contents(File().string() + ".unreadable-1"), "second");
}

TEST_F(JsonFilePreferences, MembersOfOtherTypesAreSkippedWithAWarning) {
    // Whole numbers and strings are kept, while the boolean and the fraction are dropped one by
    // one without harm to their neighbours.
    WriteRaw(File(), R"({"sound":1,"DarkMode":true,"volume":0.5,"PlayerName":"Ana"})");
    JsonFilePreferencesStore store(File(), log.Logger());
    EXPECT_EQ(store.GetInt("sound"), 1);
    EXPECT_EQ(store.GetString("PlayerName"), "Ana");
    EXPECT_FALSE(store.HasKey("DarkMode"));
    EXPECT_TRUE(log.Has(platform::LogSeverity::Warning, "\"DarkMode\""));
    EXPECT_TRUE(log.Has(platform::LogSeverity::Warning, "\"volume\""));
    // An unsuitable member does not make the whole file unreadable, so it is not moved aside.
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(JsonFilePreferences, SaveWithoutChangesWritesNothing) {
    SaveFirstVersion();
    FileCalls calls = FileCalls::Posix();
    int opens = 0;
    // Counts the call and passes it on, so a save still works as usual.
    calls.open = [&opens](const char* path, int flags, mode_t mode) {
        ++opens;
        return ::open(path, flags, mode);
    };
    JsonFilePreferencesStore store(File(), log.Logger(), calls);
    EXPECT_TRUE(store.Save());
    // Removing a key that is not there is no change, so the next Save has nothing to write either.
    store.DeleteKey("absent");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(opens, 0);
    // The saved value is 1, so 0 is a real change and leads to one open.
    store.SetInt("sound", 0);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(opens, 1);
}

}  // namespace
}  // namespace backends::desktop
