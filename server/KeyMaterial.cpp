/*
 * Loads the server's key from one line of text, a fixed header followed by the key in hex, or
 * makes a random key and writes it in that form. A file that exists but cannot be used raises an
 * error naming its path, and is not replaced by a new key.
 */
#include "server/KeyMaterial.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zumbra::server {

namespace {

constexpr std::string_view kHeader = "zumbra-keys-v1 ";

std::runtime_error KeyError(const std::string& path, const std::string& what) {
    return std::runtime_error("key file " + path + ": " + what);
}

KeyMaterial ReadExisting(const std::string& path, int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        throw KeyError(path, std::strerror(errno));
    }
    // 077 covers the six permission bits of group and others: 0600 & 077 is 0, while 0640 & 077 is
    // 040 and is refused.
    if ((info.st_mode & 077) != 0) {
        throw KeyError(path, "readable by group or others; expected mode 0600");
    }
    std::string text(256, '\0');
    const ssize_t got = read(fd, text.data(), text.size());
    if (got < 0) {
        throw KeyError(path, std::strerror(errno));
    }
    text.resize(static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.rfind(kHeader, 0) != 0) {
        throw KeyError(path, "unknown format");
    }
    const std::string hex = text.substr(kHeader.size());
    KeyMaterial keys;
    std::size_t length = 0;
    // A short key decodes without an error, so the length is compared too; too many digits or a
    // stray character fail inside the call.
    if (sodium_hex2bin(keys.tokenPepper.data(), keys.tokenPepper.size(), hex.data(), hex.size(),
                       nullptr, &length, nullptr) != 0 ||
        length != keys.tokenPepper.size()) {
        throw KeyError(path, "malformed key");
    }
    return keys;
}

}  // namespace

KeyMaterial LoadOrCreateKeyMaterial(const std::string& path) {
    if (path.empty()) {
        return KeyMaterial{RandomKey()};
    }
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        try {
            KeyMaterial keys = ReadExisting(path, fd);
            close(fd);
            return keys;
        } catch (...) {
            close(fd);
            throw;
        }
    }
    if (errno != ENOENT) {
        throw KeyError(path, std::strerror(errno));
    }
    KeyMaterial keys{RandomKey()};
    // sodium_bin2hex ends its output with a NUL, which needs the extra byte and is popped
    // afterwards.
    std::string hex(keys.tokenPepper.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), keys.tokenPepper.data(), keys.tokenPepper.size());
    hex.pop_back();
    const std::string text = std::string(kHeader) + hex + "\n";
    // O_EXCL makes this fail if the file has appeared since the first open, instead of overwriting
    // it.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw KeyError(path, std::strerror(errno));
    }
    const bool written =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    close(fd);
    if (!written) {
        // A partial file would be found at the next start and refused.
        unlink(path.c_str());
        throw KeyError(path, "could not be written");
    }
    return keys;
}

}  // namespace zumbra::server
