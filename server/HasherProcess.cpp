#include "server/HasherProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "server/HasherChild.h"
#include "server/HasherMessages.h"

extern char** environ;

namespace zumbra::server {

namespace {

// Spawn attributes of a hashing process: default signal handling and an empty mask whatever the
// spawning thread had, and a process group of its own, so a terminal's Ctrl-C reaches the server
// alone and the server's shutdown decides when its hashers end.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setpgroup(&attributes_, 0);
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* Get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

// The child's end of the socket on the agreed descriptor and nothing else of the server's open.
class SpawnFiles {
public:
    explicit SpawnFiles(int childEnd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, childEnd, kHasherDescriptor);
        posix_spawn_file_actions_addclosefrom_np(&actions_, kHasherDescriptor + 1);
    }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnFiles(const SpawnFiles&) = delete;
    SpawnFiles& operator=(const SpawnFiles&) = delete;
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

}  // namespace

HasherProcess::HasherProcess(std::string executable, int niceness,
                             std::chrono::milliseconds timeout, std::shared_ptr<spdlog::logger> log)
    : executable_(std::move(executable)),
      niceness_(niceness),
      timeout_(timeout),
      log_(std::move(log)) {
    Start();
}

HasherProcess::~HasherProcess() {
    End();
}

std::optional<std::string> HasherProcess::Call(const std::string& request) {
    if (socket_ >= 0 && !IdleAndWell()) {
        Replace("ended while idle");
    }
    if (socket_ < 0 && !Start()) {
        return std::nullopt;
    }
    return Exchange(request);
}

bool HasherProcess::Start() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        log_->error("password hasher not started: no socket pair (errno {})", errno);
        return false;
    }
    // dup2 onto the descriptor it already has would keep close-on-exec set.
    if (ends[1] == kHasherDescriptor) {
        const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, kHasherDescriptor + 1);
        close(ends[1]);
        ends[1] = moved;
    }
    const std::string niceness = std::to_string(niceness_);
    std::vector<std::string> args{executable_, std::string(kHasherArgument), niceness};
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const SpawnFiles files(ends[1]);
    const SpawnAttributes attributes;
    pid_t pid = -1;
    const int failed = ends[1] < 0 ? errno
                                   : posix_spawn(&pid, executable_.c_str(), files.Get(),
                                                 attributes.Get(), argv.data(), environ);
    if (ends[1] >= 0) {
        close(ends[1]);
    }
    if (failed != 0) {
        close(ends[0]);
        log_->error("password hasher {} not started (errno {})", executable_, failed);
        return false;
    }
    socket_ = ends[0];
    pid_ = pid;
    return true;
}

// An idle process has nothing to say: anything readable, or a hang-up, means it has gone.
bool HasherProcess::IdleAndWell() const {
    pollfd watch{socket_, POLLIN, 0};
    return poll(&watch, 1, 0) == 0;
}

std::optional<std::string> HasherProcess::Exchange(const std::string& request) {
    if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        Replace("could not be sent a request");
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watch{socket_, POLLIN, 0};
        const int ready =
            poll(&watch, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            Replace("did not answer in time");
            return std::nullopt;
        }
        break;
    }
    std::vector<char> buffer(kMaxHasherMessageBytes + 1);
    const ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got <= 0 || static_cast<std::size_t>(got) > kMaxHasherMessageBytes) {
        Replace("ended during a request");
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(got));
}

// Killed rather than asked: a hash in progress is of no more use, and the caller must not wait
// for it.
void HasherProcess::End() {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

void HasherProcess::Replace(const char* why) {
    log_->warn("password hasher {} {}; starting another", pid_, why);
    End();
    Start();
}

}  // namespace zumbra::server
