// Two phones with the real online layer against zumbra-server on loopback, in one process,
// stepped in turn as fast as they go. Measures, in one run:
//   - search: both devices' SearchRandomOpponentEvent to both coordinators asking for "Game";
//   - move: SendMoveEvent on one device to OpponentSelectedCardsEvent on the other;
//   - the main thread's CPU time per request of the client (both devices' frames during the
//     moves, less the same number of idle frames, per request the moves caused).
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/online/OnlineDevice.h"
#include "tests/support/server/InProcessServer.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPacedFrame{2};

// The calling thread's CPU time so far, in user space and in the kernel.
struct ThreadCpu {
    double user = 0.0;
    double kernel = 0.0;

    static ThreadCpu Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
    }
    ThreadCpu operator-(const ThreadCpu& o) const { return {user - o.user, kernel - o.kernel}; }
    ThreadCpu& operator+=(const ThreadCpu& o) {
        user += o.user;
        kernel += o.kernel;
        return *this;
    }
    [[nodiscard]] double Total() const { return user + kernel; }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Phones {
    OnlineDevice& a;
    OnlineDevice& b;
    std::vector<OnlineDevice*> both;
    std::uint64_t frames = 0;

    bool Until(const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            a.Step();
            b.Step();
            ++frames;
        }
        return true;
    }
};

bool Boot(Phones& phones, OnlineDevice& device, const std::string& name) {
    if (!phones.Until([&] { return device.Events().signedIn > 0 && device.Inbox().Hooked(); })) {
        return false;
    }
    device.Raise(SetPlayerNameEvent(name, "es"));
    return phones.Until([&] { return device.Idle(); });
}

// One pairing: both search at once; done when both coordinators asked for "Game". The match is
// ended afterwards unless it is kept for the moves.
std::optional<double> Pairing(Phones& phones, bool keep = false) {
    const std::size_t startsA = phones.a.Events().matchStarts.size();
    const std::size_t startsB = phones.b.Events().matchStarts.size();
    const auto begin = Clock::now();
    phones.a.Raise(SearchRandomOpponentEvent());
    phones.b.Raise(SearchRandomOpponentEvent());
    if (!phones.Until([&] {
            return phones.a.Events().matchStarts.size() > startsA &&
                   phones.b.Events().matchStarts.size() > startsB;
        })) {
        return std::nullopt;
    }
    const double ms = Milliseconds(Clock::now() - begin);
    // Into the table and straight back out, so the next search starts from the menu.
    phones.Until([&] { return phones.a.Table() && phones.b.Table(); });
    if (keep) {
        return ms;
    }
    for (OnlineDevice* device : phones.both) {
        device->Client().EndMatch();
    }
    phones.Until([&] { return phones.a.Idle() && phones.b.Idle(); });
    for (OnlineDevice* device : phones.both) {
        device->MakeCurrent();
        device->Runtime().Scenes().Load("Menu");
    }
    phones.Until([&] { return !phones.a.Table() && !phones.b.Table(); });
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Online layer load driver"};
    int pairings = 200;
    int moves = 2000;
    app.add_option("--pairings", pairings, "Random-search pairings to time");
    app.add_option("--moves", moves, "Moves to time, alternating between the devices");
    CLI11_PARSE(app, argc, argv);

    zumbra::server::ServerConfig config = testsupport::InProcessServer::FastConfig();
    config.threads = 4;
    // One user sends far more than a person would; the per-user budget is not what is measured.
    config.userRequestsPerSecond = 1e6;
    config.userRequestBurst = 1e6;
    // The moves below are not a legal match; the server's replay of the rules is not what is
    // measured either.
    config.refereeMatches = false;
    testsupport::InProcessServer server(config);
    auto a = std::make_unique<OnlineDevice>(server.Port());
    auto b = std::make_unique<OnlineDevice>(server.Port());
    for (OnlineDevice* device : {a.get(), b.get()}) {
        device->Runtime().Log().SetCapacity(200);
    }
    Phones phones{*a, *b, {a.get(), b.get()}};
    if (!Boot(phones, *a, "Ana") || !Boot(phones, *b, "Bruno")) {
        std::fprintf(stderr, "the devices did not sign in\n");
        return 1;
    }

    std::vector<double> searches;
    for (int i = 0; i < pairings; ++i) {
        const auto ms = Pairing(phones);
        if (!ms) {
            std::fprintf(stderr, "pairing %d did not complete\n", i);
            return 1;
        }
        searches.push_back(*ms);
    }

    if (!Pairing(phones, true)) {
        std::fprintf(stderr, "the match for the moves did not start\n");
        return 1;
    }
    std::vector<double> relays;
    Clock::time_point sentAt;
    bool arrived = false;
    for (OnlineDevice* device : phones.both) {
        device->Table()->onMove = [&](const std::string&) {
            relays.push_back(Milliseconds(Clock::now() - sentAt));
            arrived = true;
        };
    }
    for (int i = 0; i < moves; ++i) {
        OnlineDevice& from = i % 2 == 0 ? *a : *b;
        const std::string card = "Card_" + std::to_string(i % 4) + "_" + std::to_string(1 + i % 10);
        arrived = false;
        sentAt = Clock::now();
        from.Raise(SendMoveEvent({from.Card(card)}));
        if (!phones.Until([&] { return arrived; })) {
            std::fprintf(stderr, "move %d did not arrive\n", i);
            return 1;
        }
    }
    phones.Until([&] { return a->Idle() && b->Idle(); });
    const std::vector<double> moveTimes = relays;

    // CPU: a quarter of the moves again on frames paced to 2 ms (a fast phone's frame rate and
    // then some), so a request spans about as many frames as in the app rather than the
    // hundreds a spinning loop runs. Each move is followed by as many paced frames with nothing
    // on the wire, whose cost is taken off: the pacing's sleeps and the frames' own work, which
    // the moves' frames pay alike (and pay cold, after a sleep), are not the client's.
    const int cpuMoves = std::max(1, moves / 4);
    std::uint64_t busyFrames = 0;
    ThreadCpu busyCpu;
    ThreadCpu idleCpu;
    const auto pacedFrame = [&] {
        const auto next = Clock::now() + kPacedFrame;
        a->Step();
        b->Step();
        std::this_thread::sleep_until(next);
    };
    for (int i = 0; i < cpuMoves; ++i) {
        OnlineDevice& from = i % 2 == 0 ? *a : *b;
        // The table holds its cards; finding one in the test scene by name is the driver's work,
        // done before the clock starts.
        const auto card = from.Card("Card_1_" + std::to_string(1 + i % 10));
        arrived = false;
        sentAt = Clock::now();
        const ThreadCpu moveBegin = ThreadCpu::Now();
        from.Raise(SendMoveEvent({card}));
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        int frames = 0;
        while (!(arrived && a->Idle() && b->Idle()) && Clock::now() < deadline) {
            pacedFrame();
            ++frames;
        }
        const ThreadCpu idleBegin = ThreadCpu::Now();
        for (int f = 0; f < frames; ++f) {
            pacedFrame();
        }
        const ThreadCpu idleEnd = ThreadCpu::Now();
        busyCpu += idleBegin - moveBegin;
        idleCpu += idleEnd - idleBegin;
        busyFrames += static_cast<std::uint64_t>(frames);
    }
    // Per move: the sender's game-server request, the receiver's inbox read and delete.
    const double requests = 3.0 * cpuMoves;
    const ThreadCpu perRequest = busyCpu - idleCpu;
    const double perRequestUs = perRequest.Total() / requests * 1e6;

    std::printf("search to \"Game\", %zu pairings: p50 %.2f ms, p99 %.2f ms\n", searches.size(),
                Percentile(searches, 0.5), Percentile(searches, 0.99));
    std::printf(
        "SendMoveEvent to OpponentSelectedCardsEvent, %zu moves: p50 %.3f ms, p99 %.3f ms\n",
        moveTimes.size(), Percentile(moveTimes, 0.5), Percentile(moveTimes, 0.99));
    std::printf(
        "main-thread CPU: %.1f us per request, %.1f in user space and %.1f in the kernel (%.0f "
        "requests; %.3f s busy, %.3f s idle over %llu frame pairs)\n",
        perRequestUs, perRequest.user / requests * 1e6, perRequest.kernel / requests * 1e6,
        requests, busyCpu.Total(), idleCpu.Total(), static_cast<unsigned long long>(busyFrames));
    return 0;
}
