#pragma once

#include <spdlog/logger.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/ConnectionLimits.h"
#include "server/Crypto.h"
#include "server/FailureLog.h"
#include "server/KeyMaterial.h"
#include "server/NameRules.h"
#include "server/PasswordHasher.h"
#include "server/RateLimiter.h"
#include "server/ServerConfig.h"
#include "server/Storage.h"
#include "server/StreamHub.h"
#include "server/WorkerPool.h"

namespace zumbra::server {

// The state every service of the server shares. `mutex` serialises all storage access and every
// game decision: the one writer, and per-match arrival order of relayed messages.
class ServerCore {
public:
    ServerCore(ServerConfig config, const Clock& clock, std::shared_ptr<spdlog::logger> log,
               std::unique_ptr<Storage> storage, KeyMaterial keys);
    ServerCore(const ServerCore&) = delete;
    ServerCore& operator=(const ServerCore&) = delete;

    // Runs `work` holding `mutex`, and answers what it answers. Called from a low-priority thread
    // (password hashing), the work runs on a thread of normal priority while the caller waits:
    // holding the lock, a low-priority thread could be kept off the cores by other work for
    // long, and every request that needs the lock, each relay among them, would wait for it.
    template <typename Work>
    auto Locked(Work&& work) -> decltype(work()) {
        using Result = decltype(work());
        auto run = [this, &work]() -> Result {
            std::lock_guard lock(mutex);
            return work();
        };
        if (!WorkerPool::OnLowPriorityThread()) {
            return run();
        }
        std::packaged_task<Result()> task(run);
        auto result = task.get_future();
        if (!lockedWork.TrySubmit([&task] { task(); })) {
            return run();
        }
        return result.get();
    }

    // The user of an unexpired id token; needs `mutex` held, or a reader's storage.
    std::optional<std::string> UserOfIdToken(const std::string& idToken);
    std::optional<std::string> UserOfIdToken(const std::string& idToken, Storage& from);

    // A read connection for lock-free reads (null when the storage has none); give it back
    // when done so connections are reused.
    std::unique_ptr<Storage> TakeReader();
    void ReturnReader(std::unique_ptr<Storage> reader);
    std::string HashToken(const std::string& token) const;
    // Storage failures seen while serving; "/health" reports them for a while.
    void NoteFailure(const std::exception& error);
    bool StorageFailedRecently() const;
    std::int64_t Now() const { return clock.NowMs(); }

    const ServerConfig config;
    const Clock& clock;
    const std::shared_ptr<spdlog::logger> log;
    const std::unique_ptr<Storage> storage;
    const KeyMaterial keys;
    const NameRules names;
    PasswordHasher passwords;
    const std::int64_t startedMs;
    StreamHub hub;
    FailureLog failures;
    ConnectionLimits connections;
    RateLimiter userRequests;
    FailureBackoff signInFailuresByEmail;
    FailureBackoff signInFailuresByAddress;
    FailureWindow resetMailsByEmail;
    RateLimiter signUpsByAddress;
    RateLimiter anonymousByAddress;
    RateLimiter accountsInAll;
    RateLimiter signInsByAddress;
    RateLimiter signInsInAll;
    std::mutex mutex;
    // Runs the locked parts of the password operations for `Locked`; it outlives their pool.
    WorkerPool lockedWork;
    // Last: its threads stop first, while everything their work touches still exists.
    WorkerPool passwordWork;

private:
    std::atomic<std::int64_t> lastStorageFailureMs_{0};
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Storage>> idleReaders_;
};

// The bearer token of an "Authorization: Bearer <token>" header value, if it has that form.
std::optional<std::string> BearerToken(std::string_view authorization);

}  // namespace zumbra::server
