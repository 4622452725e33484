/*
 * Hashes and checks passwords, either in the calling thread or through a pool of child processes.
 * Both operations go through Ask, which encodes the request, borrows an idle process, and tells a
 * refusal from a missing answer. The mutex guards the idle queue, while the slow call itself runs
 * outside it.
 */
#include "server/PasswordHasher.h"

#include <sodium.h>

#include "server/Crypto.h"
#include "server/HasherChild.h"

namespace zumbra::server {

namespace {

// Wipes an encoded request, password and all, once it is sent.
class WipedMessage {
public:
    explicit WipedMessage(std::string text) : text_(std::move(text)) {}
    ~WipedMessage() { sodium_memzero(text_.data(), text_.size()); }
    WipedMessage(const WipedMessage&) = delete;
    WipedMessage& operator=(const WipedMessage&) = delete;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

PasswordHasher::PasswordHasher(PasswordHashing settings, std::shared_ptr<spdlog::logger> log)
    : settings_(std::move(settings)) {
    if (!settings_.executable.empty()) {
        // Without an executable the pool stays empty, which is how Ask knows to hash in the
        // calling thread. A setting of 0 processes still starts one.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, settings_.processes); ++i) {
            processes_.push_back(std::make_unique<HasherProcess>(
                settings_.executable, settings_.niceness,
                std::chrono::milliseconds(settings_.timeoutMs), log));
            // A borrowed pointer: processes_ owns the object and is not changed after
            // construction, so it stays valid.
            idle_.push_back(processes_.back().get());
        }
    }
    std::optional<std::string> dummy;
    try {
        dummy = Hash(RandomToken());
    } catch (const PasswordsUnavailable&) {
        throw std::runtime_error("password hashing is unavailable: the hashing process " +
                                 settings_.executable + " does not answer");
    }
    if (!dummy) {
        throw std::runtime_error("password hashing is unavailable with these limits");
    }
    // Made with the same limits as real hashes, so checking against it costs what a real check
    // costs.
    dummyHash_ = std::move(*dummy);
}

std::optional<std::string> PasswordHasher::Hash(std::string_view password) {
    return Ask(
        {HasherOperation::Hash, settings_.opsLimit, settings_.memLimit, {}, std::string(password)});
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) {
    return Ask({HasherOperation::Verify, 0, 0, hash, std::string(password)}).has_value();
}

void PasswordHasher::VerifyDummy(std::string_view password) {
    static_cast<void>(Verify(dummyHash_, password));
}

// Waits for calls under way, so no process is between an end and its successor.
std::vector<pid_t> PasswordHasher::ProcessIds() {
    // Once all are idle, holding the lock keeps a caller from borrowing one while the ids are
    // read.
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return idle_.size() == processes_.size(); });
    std::vector<pid_t> ids;
    for (const auto& process : processes_) {
        if (process->Pid() > 0) {
            ids.push_back(process->Pid());
        }
    }
    return ids;
}

std::optional<std::string> PasswordHasher::Ask(HasherRequest request) {
    if (processes_.empty()) {
        return AnswerHasherRequest(request);
    }
    const WipedMessage message(EncodeRequest(request));
    // The encoded message now holds the password, so this copy is wiped before the wait for a
    // process, which can last.
    sodium_memzero(request.password.data(), request.password.size());
    const auto reply = AskProcess(message.Text());
    const auto result = reply ? DecodeReply(*reply) : std::nullopt;
    // An empty outer result means no usable reply came and throws. The value inside is the answer
    // itself and may be empty too, as for a wrong password.
    if (!result) {
        throw PasswordsUnavailable();
    }
    return *result;
}

// Callers never outnumber the processes (one a hashing thread), so the wait is for a moment at
// most.
std::optional<std::string> PasswordHasher::AskProcess(const std::string& message) {
    HasherProcess* process = nullptr;
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !idle_.empty(); });
        process = idle_.front();
        idle_.pop_front();
    }
    auto giveBack = [this, process] {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(process);
        }
        // Callers waiting for one process and ProcessIds waiting for all share this condition, so
        // waking a single waiter could wake the wrong one and leave a caller asleep.
        released_.notify_all();
    };
    try {
        auto reply = process->Call(message);
        giveBack();
        return reply;
    } catch (...) {
        // A process not given back would be lost to the pool, and ProcessIds would wait forever.
        giveBack();
        throw;
    }
}

}  // namespace zumbra::server
