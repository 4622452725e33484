/*
 * Runs as one of two processes. Called with the hasher argument and a niceness, main becomes a
 * password-hashing child and returns that child's result without reading any option. Otherwise it
 * fills one ServerConfig from defaults and the command line, and only when parsing has succeeded
 * builds the logger, the clock and the server. Options write straight into the config's fields, so
 * it has to be complete before the server is made from it. Start, StopOnSignals, the port line on
 * stdout and Wait follow, and a standard exception among them ends the process with code 1.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <string_view>

#include "server/Clock.h"
#include "server/HasherChild.h"
#include "server/HttpServer.h"
#include "server/ServerConfig.h"

namespace {

// Durations are given in seconds on the command line and kept in milliseconds.
void AddSeconds(CLI::App& app, const std::string& name, std::int64_t& targetMs,
                const std::string& what) {
    // The callback keeps a reference to targetMs and runs during parsing, so the field must
    // outlive the parse. Fractions are accepted: 1.5 becomes 1500 ms, and what is below a
    // millisecond is cut off, so 0.0015 becomes 1 ms. The default string is only help text, made
    // from the value the field holds now (1500 shows as 1.500000). Zero and negative values are
    // refused by the check.
    app.add_option_function<double>(
           name,
           [&targetMs](double seconds) { targetMs = static_cast<std::int64_t>(seconds * 1000); },
           what + " in seconds")
        ->default_str(std::to_string(static_cast<double>(targetMs) / 1000.0))
        ->check(CLI::PositiveNumber);
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the option parser is set up, because the parser does not know this argument
    // and would reject it. The form is exact: the argument and one niceness, nothing more.
    if (argc == 3 && argv[1] == zumbra::server::kHasherArgument) {
        const std::string_view given = argv[2];
        int niceness = 0;
        // from_chars leaves niceness untouched when the text does not start with a number, so the
        // child then runs with 0. The view gives it both ends of the text.
        std::from_chars(given.data(), given.data() + given.size(), niceness);
        return zumbra::server::RunHasherChild(zumbra::server::kHasherDescriptor, niceness);
    }
    using zumbra::server::ServerConfig;
    // Declared before the parser because the options and their callbacks hold references into it
    // until parsing is over.
    ServerConfig config;
    // Set ahead of the registrations below: capture_default_str copies the value a field has at
    // that moment into the help text, so a default assigned later would not be shown.
    config.dataFile = "zumbra-server.db";
    // The running executable even if its file is replaced meanwhile.
    config.passwordHasherExecutable = "/proc/self/exe";
    std::string logLevel = "info";

    CLI::App app{"zumbra-server: the game server and the hosted-service stand-ins"};
    app.add_option("--bind", config.bindAddress, "Address to listen on")->capture_default_str();
    app.add_option("--port", config.port, "Port to listen on; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--data", config.dataFile, "SQLite data file, created when missing")
        ->capture_default_str();
    // The default is described in words instead of captured, since it follows from whatever --data
    // is given.
    app.add_option("--keys", config.keyFile,
                   "Key file (mode 0600), created when missing; default <data>.keys");
    app.add_flag("--reset-keys", config.resetKeys,
                 "Make new keys although the key file is missing beside existing data, which "
                 "signs everyone out");
    // Both ends of the range are allowed; a count outside it ends the run at parsing, before a
    // thread is started.
    app.add_option("--threads", config.threads, "I/O threads")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    AddSeconds(app, "--journal-checkpoint", config.journalCheckpointMs,
               "Period of the background journal checkpoints");
    app.add_option("--journal-limit-bytes", config.journalLimitBytes,
                   "Journal size at which it is folded back completely and truncated")
        ->capture_default_str();
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off")
        ->capture_default_str();

    AddSeconds(app, "--read-timeout", config.readTimeoutMs, "Deadline for reading a request");
    AddSeconds(app, "--write-timeout", config.writeTimeoutMs, "Deadline for writing an answer");
    app.add_option("--max-header-bytes", config.maxHeaderBytes,
                   "Limit of the request line and headers")
        ->capture_default_str();
    app.add_option("--max-body-bytes", config.maxBodyBytes, "Limit of a request body")
        ->capture_default_str();
    AddSeconds(app, "--shutdown-drain", config.shutdownDrainMs,
               "Time running requests get to finish at shutdown");
    AddSeconds(app, "--tick", config.tickMs, "Period of the expiry and timeout timer");
    AddSeconds(app, "--failure-log-interval", config.failureLogIntervalMs,
               "Period within which failed requests of one kind are logged once, the rest counted");
    AddSeconds(app, "--search-expiry", config.searchExpiryMs,
               "Lifetime of a waiting search or open match");
    AddSeconds(app, "--stream-gone-timeout", config.streamGoneTimeoutMs,
               "How long a started match's player may be without an event stream");
    AddSeconds(app, "--rematch-window", config.rematchWindowMs,
               "How long after a match ended a rematch or result is still taken");
    AddSeconds(app, "--keep-alive", config.keepAliveMs, "Event-stream keep-alive period");
    // The callback runs only when the flag is given, so without it refereeMatches keeps the
    // default from ServerConfig. A plain flag would set its target to true, and this one has to
    // switch something off.
    app.add_flag_callback(
        "--no-referee", [&config] { config.refereeMatches = false; },
        "Relay deals and moves without replaying them by the rules, and credit a result's "
        "sender (only for load tests of the relay alone)");
    AddSeconds(app, "--id-token-ttl", config.idTokenTtlMs, "Lifetime of an id token");
    AddSeconds(app, "--refresh-token-ttl", config.refreshTokenTtlMs,
               "Sliding lifetime of a refresh token");
    AddSeconds(app, "--refresh-grace", config.refreshGraceMs,
               "How long a rotated-out refresh token still works");
    AddSeconds(app, "--reset-token-ttl", config.resetTokenTtlMs, "Lifetime of a reset code");
    AddSeconds(app, "--anonymous-idle-expiry", config.anonymousIdleExpiryMs,
               "How long an anonymous account nobody signs in with is kept");
    // Long periods are the reason these fields are 64 bits wide: 30 days is typed as 2592000 and
    // stored as 2592000000 ms, more than a signed 32-bit integer holds. AddSeconds takes a
    // std::int64_t reference, so a narrower field does not compile.
    AddSeconds(app, "--analytics-retention", config.analyticsRetentionMs,
               "How long analytics events are kept");
    AddSeconds(app, "--outbox-retention", config.outboxRetentionMs,
               "How long mail waits in the outbox at most");
    app.add_option("--sign-in-max-failures", config.signInMaxFailures,
                   "Failed sign-ins per e-mail within the window before attempts must wait")
        ->capture_default_str();
    app.add_option("--sign-in-max-failures-per-address", config.signInMaxFailuresPerAddress,
                   "Failed sign-ins per client address within the window")
        ->capture_default_str();
    AddSeconds(app, "--sign-in-window", config.signInWindowMs, "Sign-in failure window");
    AddSeconds(app, "--sign-in-base-delay", config.signInBaseDelayMs,
               "Wait after the free failed sign-ins, doubling with each further failure");
    AddSeconds(app, "--sign-in-max-delay", config.signInMaxDelayMs,
               "Longest wait between failed sign-ins");
    app.add_option("--sign-ups-per-address", config.signUpsPerAddressPerMinute,
                   "E-mail sign-ups per client address and minute")
        ->capture_default_str();
    app.add_option("--anonymous-per-address", config.anonymousPerAddressPerMinute,
                   "Anonymous accounts created per client address and minute")
        ->capture_default_str();
    app.add_option("--accounts-per-second", config.accountsPerSecond,
                   "Accounts created per second in all")
        ->capture_default_str();
    app.add_option("--sign-ins-per-address", config.signInsPerAddressPerMinute,
                   "Password sign-ins and resets per client address and minute")
        ->capture_default_str();
    app.add_option("--sign-ins-per-second", config.signInsPerSecond,
                   "Password sign-ins and resets per second in all")
        ->capture_default_str();
    app.add_option("--password-threads", config.passwordThreads, "Password hashing threads")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--password-queue", config.passwordQueue,
                   "Password requests waiting for a hashing thread before more are refused")
        ->capture_default_str();
    AddSeconds(app, "--password-timeout", config.passwordHashTimeoutMs,
               "Time a hashing process gets for one password before it is replaced");
    app.add_option("--max-connections", config.maxConnections,
                   "Open connections in all; 0 takes the descriptor limit less a reserve")
        ->capture_default_str();
    app.add_option("--max-connections-per-address", config.maxConnectionsPerAddress,
                   "Open connections per client address")
        ->capture_default_str();
    app.add_option("--max-streams-per-user", config.maxStreamsPerUser,
                   "Open event streams per user")
        ->capture_default_str();
    app.add_option("--max-streams", config.maxStreamsTotal, "Open event streams in all")
        ->capture_default_str();
    app.add_option("--max-inbox", config.maxInboxPerUser, "Messages an inbox may hold")
        ->capture_default_str();
    app.add_option("--user-rate", config.userRequestsPerSecond,
                   "Moves, deals and name checks per user and second")
        ->capture_default_str();
    app.add_option("--user-burst", config.userRequestBurst, "Burst of the per-user budget")
        ->capture_default_str();
    app.add_option("--password-ops", config.passwordOpsLimit, "Argon2id operations limit")
        ->capture_default_str();
    app.add_option("--password-mem", config.passwordMemLimit, "Argon2id memory limit in bytes")
        ->capture_default_str();

    // The macro returns from main on a parse error and also for --help, with the exit code the
    // parser chooses. Below this line the config is final, and up to here no log, socket or data
    // file has been touched by main.
    CLI11_PARSE(app, argc, argv);

    // The log goes to stderr so that stdout carries nothing from main but the port line, which
    // another program can then read without filtering.
    auto log = spdlog::stderr_color_mt("zumbra-server");
    log->set_level(spdlog::level::from_str(logLevel));
    try {
        // Declared before the server and therefore destroyed after it, so the server can use the
        // clock until its own destructor has ended.
        zumbra::server::SystemClock clock;
        zumbra::server::Server server(config, clock, log);
        // The returned port is the one to announce, because with --port 0 it is not known before
        // Start.
        const std::uint16_t port = server.Start();
        // Called before the port is printed, so a parent process that waits for that line and then
        // sends a signal does not get ahead of this call.
        server.StopOnSignals();
        std::printf("listening on %u\n", static_cast<unsigned>(port));
        // Stdout is buffered in blocks when it is a pipe or a file; without the flush the line
        // could sit in the buffer for as long as Wait blocks.
        std::fflush(stdout);
        server.Wait();
        log->info("stopped");
    } catch (const std::exception& e) {
        // The server and the clock have already been destroyed by stack unwinding here, while the
        // logger, declared outside the try block, is still usable.
        log->critical("{}", e.what());
        return 1;
    }
    return 0;
}
