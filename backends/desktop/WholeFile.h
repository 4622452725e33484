#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace backends::desktop {

// The POSIX calls a whole-file write makes, replaceable so tests can fail or interrupt any step
// (a throwing call stands for the process dying at that point).
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;

    [[nodiscard]] static FileCalls Posix();
};

struct FileResult {
    bool ok = false;
    std::string error;
};

// Replaces the file's content as a whole: the new content goes to a temporary file beside it,
// which is flushed to disk and then renamed over the file. A reader, or a run after a crash at
// any step, sees either the old content or the new, never a mix; a leftover temporary file is
// overwritten by the next write. Missing parent folders are created with folderMode. The file
// gets fileMode from its creation on, so a private file is never readable by others even briefly.
FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                               mode_t fileMode, mode_t folderMode,
                               const FileCalls& calls = FileCalls::Posix());

struct FileRead {
    // False when the file does not exist.
    bool exists = false;
    // Set when it exists but could not be read whole.
    std::string error;
    std::string content;
};

// Reads a whole file of at most maxBytes; a larger file is an error.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Renames a file that cannot be used to "<name>.unreadable" (or "<name>.unreadable-N", the first
// free N), keeping it for the user to look at. Returns the new path, or none when that failed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file);

}  // namespace backends::desktop
