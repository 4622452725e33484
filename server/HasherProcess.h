#pragma once

#include <spdlog/logger.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace zumbra::server {

// One password-hashing process and the server's end of its socket; one caller at a time. A
// process that dies or takes longer than the timeout is ended and another is started at once, so
// the next call finds one ready; the failed call gets nullopt, never a wait beyond the timeout. One
// found dead while idle is replaced before the request is sent.
class HasherProcess {
public:
    HasherProcess(std::string executable, int niceness, std::chrono::milliseconds timeout,
                  std::shared_ptr<spdlog::logger> log);
    ~HasherProcess();
    HasherProcess(const HasherProcess&) = delete;
    HasherProcess& operator=(const HasherProcess&) = delete;

    // The process's reply; nullopt when no process could be started or it failed this request.
    std::optional<std::string> Call(const std::string& request);
    // The running process, or -1 while none could be started.
    pid_t Pid() const { return pid_; }

private:
    bool Start();
    bool IdleAndWell() const;
    std::optional<std::string> Exchange(const std::string& request);
    void End();
    void Replace(const char* why);

    std::string executable_;
    int niceness_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<spdlog::logger> log_;
    int socket_ = -1;
    pid_t pid_ = -1;
};

}  // namespace zumbra::server
