/*
 * Writes, reads and sets aside whole files, reporting failures in return values rather than by
 * throwing on I/O errors. A write runs in a fixed order: make the folder, fill a temporary file,
 * flush it, close it, rename it over the target, then flush the folder. Until the rename the
 * target is untouched, so each earlier failure only has to remove the temporary file. The
 * descriptor has one owner at a time, a guard that gives it up just before an explicit close.
 */
#include "backends/desktop/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace backends::desktop {

namespace {

// Reads errno, so callers build the message before they close or unlink anything, as those calls
// may overwrite it.
std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor unless released; keeps an interrupted write from leaking it.
class FdGuard {
public:
    FdGuard(int fd, const FileCalls& calls) : fd_(fd), calls_(calls) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (fd_ >= 0) {
            calls_.close(fd_);
        }
    }
    // Gives up ownership, so the destructor will not close the same number again; by then it could
    // belong to another open file.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
    const FileCalls& calls_;
};

// A write may take only part of the data. With 10 bytes and a first result of 4, the next call
// starts at offset 4 with 6 left. On false, errno tells why.
bool WriteAll(int fd, std::string_view content, const FileCalls& calls) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = calls.write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A zero result sets no errno and would loop for ever if retried, so it becomes an I/O
        // error that ErrnoText can report.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself last; a failure here loses nothing that was already readable.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileCalls FileCalls::Posix() {
    return FileCalls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
}

FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                               mode_t fileMode, mode_t folderMode, const FileCalls& calls) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec) {
                return {false, "cannot create " + folder.string() + ": " + ec.message()};
            }
            // The mode is set in a separate call because create_directories takes none. A folder
            // that was already there keeps the mode it has.
            std::filesystem::permissions(folder, static_cast<std::filesystem::perms>(folderMode),
                                         ec);
        }
    }

    // Kept in the target's own folder because a rename cannot cross file systems.
    const std::filesystem::path temporary = file.string() + ".tmp";
    // O_TRUNC drops the content of a leftover temporary file, and O_NOFOLLOW makes the open fail
    // when that name is a symbolic link instead of writing through it.
    const int fd = calls.open(temporary.c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, fileMode);
    if (fd < 0) {
        return {false, ErrnoText("cannot create", temporary)};
    }
    // Covers the calls below that may throw; the normal paths release the descriptor and close it
    // themselves to see the result.
    FdGuard guard(fd, calls);
    // A leftover temporary file keeps the mode it was made with; this one must have ours.
    ::fchmod(fd, fileMode);
    // The flush has to come before the rename. Otherwise a crash could leave the new name on disk
    // pointing at data that never got there.
    if (!WriteAll(fd, content, calls) || calls.fsync(fd) != 0) {
        FileResult result{false, ErrnoText("cannot write", temporary)};
        calls.close(guard.Release());
        ::unlink(temporary.c_str());
        return result;
    }
    // Close can still report a failed write, so the rename waits for its result.
    if (calls.close(guard.Release()) != 0) {
        FileResult result{false, ErrnoText("cannot write", temporary)};
        ::unlink(temporary.c_str());
        return result;
    }
    if (calls.rename(temporary.c_str(), file.c_str()) != 0) {
        FileResult result{false, ErrnoText("cannot replace", file)};
        ::unlink(temporary.c_str());
        return result;
    }
    // A bare name such as "a.json" has an empty parent path, which stands for the current folder.
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return {true, {}};
}

// Three outcomes: exists false for a missing file, exists true with an error, or exists true with
// the content. An empty file is the third, with empty content and no error.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead read;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        // Trouble other than absence, such as a folder that may not be searched, is reported as an
        // existing file with an error, so it is not mistaken for a missing one.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            read.exists = true;
            read.error = "cannot read " + file.string() + ": " + ec.message();
        }
        return read;
    }
    read.exists = true;
    if (!std::filesystem::is_regular_file(status)) {
        read.error = file.string() + " is not a regular file";
        return read;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        read.error = "cannot read " + file.string() + ": " + ec.message();
        return read;
    }
    // Tested before the resize, so maxBytes also bounds the memory taken. A file of exactly
    // maxBytes passes.
    if (size > maxBytes) {
        read.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    read.content.resize(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken ends early and fails here; the partial content
    // is dropped.
    if (!in.read(read.content.data(), static_cast<std::streamsize>(read.content.size()))) {
        read.error = "cannot read " + file.string();
        read.content.clear();
    }
    return read;
}

// Tries up to 1000 names. For "a.json" with "a.json.unreadable" taken, n = 1 gives
// "a.json.unreadable-1".
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file) {
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path aside = file.string() + ".unreadable";
        if (n > 0) {
            aside += "-" + std::to_string(n);
        }
        std::error_code ec;
        // A rename would replace an existing file, so a taken name is skipped, and so is one whose
        // check fails.
        if (std::filesystem::exists(aside, ec) || ec) {
            continue;
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            return std::nullopt;
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace backends::desktop
