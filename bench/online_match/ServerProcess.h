#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace onlinebench {

// zumbra-server as a child process on a free loopback port, its data in `data`; stopped when
// this goes. Per-user and per-address budgets are lifted: every account of the run comes from
// this one address and plays far faster than a person.
class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::filesystem::path& data);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    [[nodiscard]] std::uint16_t Port() const { return port_; }
    // Resident memory in KiB, from /proc; -1 when it cannot be read.
    [[nodiscard]] long ResidentKb() const;

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

// The 1-minute load average of the machine.
[[nodiscard]] double LoadAverage();

}  // namespace onlinebench
