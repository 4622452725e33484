#pragma once

#include <spdlog/logger.h>
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/HasherMessages.h"
#include "server/HasherProcess.h"

namespace zumbra::server {

struct PasswordHashing {
    unsigned long long opsLimit = 2;
    std::size_t memLimit = 64ULL * 1024 * 1024;
    // Run in its hashing mode for the hashing processes; empty hashes in the calling thread.
    std::string executable;
    // Callers at once; each has a process of its own.
    std::size_t processes = 1;
    int niceness = 0;
    std::int64_t timeoutMs = 10'000;
};

// Thrown when no hashing process could answer: the caller is to say "try again", since the
// password was neither accepted nor refused.
class PasswordsUnavailable : public std::runtime_error {
public:
    PasswordsUnavailable() : std::runtime_error("password hashing is unavailable") {}
};

// Argon2id password hashes (see HashPassword), made in processes of their own. Construction
// makes one hash and throws when that fails, so a server that cannot hash does not start.
class PasswordHasher {
public:
    PasswordHasher(PasswordHashing settings, std::shared_ptr<spdlog::logger> log);
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // nullopt when libsodium refuses the limits.
    std::optional<std::string> Hash(std::string_view password);
    bool Verify(const std::string& hash, std::string_view password);
    // Burns the same time as a real check, so an unknown e-mail answers as slowly as a wrong
    // password.
    void VerifyDummy(std::string_view password);

    // The hashing processes running now (none when hashing in this process).
    std::vector<pid_t> ProcessIds();

private:
    std::optional<std::string> Ask(HasherRequest request);
    std::optional<std::string> AskProcess(const std::string& message);

    PasswordHashing settings_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<HasherProcess>> processes_;
    // Taken from the front and given back at the end, so every process is used in turn and one
    // that died while idle is found and replaced within a round.
    std::deque<HasherProcess*> idle_;
    std::string dummyHash_;
};

}  // namespace zumbra::server
