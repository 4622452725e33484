/*
 * Starts a server binary with posix_spawn, learns its port from the first line it prints, and
 * reads memory and load figures from /proc. The constructor returns only once that line has
 * arrived, so the port can be used straight away. The destructor and the memory reading both work
 * on the process id kept from the spawn.
 */
#include "bench/online_match/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

extern char** environ;

namespace onlinebench {

ServerProcess::ServerProcess(const std::string& binary, const std::filesystem::path& data) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> args = {binary,        "--port",      "0",   "--data",
                                     data.string(), "--log-level", "warn"};
    for (const char* flag :
         {"--user-rate", "--user-burst", "--anonymous-per-address", "--sign-ups-per-address",
          "--accounts-per-second", "--sign-ins-per-address", "--sign-ins-per-second",
          "--max-connections-per-address"}) {
        args.emplace_back(flag);
        args.emplace_back("1000000000");
    }
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would never see end of file
    // when the child exits without printing a line.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + binary);
    }
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(out[0]);
    const std::string prefix = "listening on ";
    // "listening on 40123" leaves "40123" to parse; a child that exited early leaves an empty
    // line, which throws here.
    if (line.rfind(prefix, 0) != 0) {
        throw std::runtime_error("the server did not start: " + line);
    }
    port_ = static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
}

ServerProcess::~ServerProcess() {
    kill(pid_, SIGTERM);
    // Waiting reaps the child and blocks until it has exited, so nothing of it is left writing to
    // its data folder.
    waitpid(pid_, nullptr, 0);
}

long ServerProcess::ResidentKb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

double LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    double oneMinute = -1.0;
    loadavg >> oneMinute;
    return oneMinute;
}

}  // namespace onlinebench
