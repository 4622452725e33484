// Whole online matches against a zumbra-server process on loopback, the devices in this process
// and stepped in turn as fast as they go. Two runs:
//   replay (default): pairs of devices with the real table scene play whole matches, the scripted
//     player tapping for both, until --moves moves were timed. Tap to replay: from the tap that
//     makes a move on one device (its table publishes the move in that tap's frame) to the
//     OpponentSelectedCardsEvent that starts the same move's replay on the other (the table then
//     waits its 1 s of game time before the cards fly). Also each whole match's wall time, from
//     both tables up to both finish forms.
//   memory (--pairs P): P pairs of devices with the test table each play --matches whole matches
//     at the wire: a created match joined, the match of the rules core's computer on both sides
//     sent deal by deal and move by move as the tables send them (each waits until the other
//     device has it), both ends and the winner's result. The server's resident memory after each
//     tenth of the matches.
// Each figure is printed with the machine's 1-minute load average beside it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench/online_match/ServerProcess.h"
#include "foundation/bus/EventManager.h"
#include "online/connection/ConnectionProbeSettings.h"
#include "scenes/game/GameScene.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/RandomSource.h"
#include "table/rules/WireText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/online/OnlineDevice.h"
#include "tests/support/table/ScriptedPlayer.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using Marrowgate::EventManagement::OpponentSelectedCardsEvent;
using Clock = std::chrono::steady_clock;
namespace rules = zumbra::rules;

double Percentile(std::vector<double> values, double p) {
    // Without this return, size() - 1 would wrap around on an empty list.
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

// Gives a wait 20 seconds unless the caller sets another limit. Some callers ignore the result and
// let a later check catch a wait that ran out.
bool Until(const std::vector<OnlineDevice*>& devices, const std::function<bool()>& done,
           std::chrono::seconds limit = std::chrono::seconds(20)) {
    return StepUntil(devices, done, limit);
}

// The three steps are chained with && so that the name is raised after sign-in and inbox setup
// succeeded, and its requests are awaited after that. The comma expression turns the Raise call
// into a true operand for the chain.
bool Named(OnlineDevice& device, const std::string& name) {
    return Until({&device},
                 [&] { return device.Events().signedIn > 0 && device.Inbox().IsInitialized(); }) &&
           (device.Raise(SetPlayerNameEvent(name, "ES")), true) &&
           Until({&device}, [&] { return device.Client().Pending() == 0; });
}

// The moves one device publishes and the replays the other starts, timed.
struct ReplayClock {
    // Send times not yet matched, oldest first. The nth replay is paired with the nth send, so the
    // figures rely on replays starting in the order the moves were published.
    std::deque<Clock::time_point> sent;
    // Belongs to ReplayRun and is shared by both directions and by all matches of the run; it must
    // be set before the first replay is heard.
    std::vector<double>* latencies = nullptr;

    void OnSend(const SendMoveEvent&) { sent.push_back(Clock::now()); }
    void OnReplay(const OpponentSelectedCardsEvent&) {
        // A replay with no send waiting is left out of the figures, which also keeps front() off
        // an empty queue.
        if (!sent.empty()) {
            latencies->push_back(Milliseconds(Clock::now() - sent.front()));
            sent.pop_front();
        }
    }
};

// One whole match of two fresh devices at the real table; its wall time, or none on a failure.
std::optional<double> PlayTimedMatch(std::uint16_t port, int number,
                                     std::vector<double>& latencies) {
    auto a = std::make_unique<OnlineDevice>(port, std::make_shared<DeviceDisk>(),
                                            zumbra::scenes::game::Build);
    auto b = std::make_unique<OnlineDevice>(port, std::make_shared<DeviceDisk>(),
                                            zumbra::scenes::game::Build);
    const std::vector<OnlineDevice*> both{a.get(), b.get()};
    for (OnlineDevice* device : both) {
        device->Runtime().Log().SetCapacity(200);
        // Points the connection probe at the local server, so the probe stays on loopback like the
        // rest of the run.
        device->Runtime().Get<Marrowgate::Helpers::ConnectionProbeSettings>().probeUrl =
            "http://127.0.0.1:" + std::to_string(port) + "/health";
    }
    if (!Named(*a, "Ana" + std::to_string(number)) ||
        !Named(*b, "Bruno" + std::to_string(number))) {
        std::fprintf(stderr, "match %d: the devices were not named\n", number);
        return std::nullopt;
    }
    a->Raise(SearchRandomOpponentEvent());
    // Device a's search is settled before b starts its own, so the two requests do not race. If
    // this wait runs out, the pairing check below reports the match.
    Until({a.get()}, [&] { return a->Client().Pending() == 0; });
    b->Raise(SearchRandomOpponentEvent());
    if (!Until(both, [&] { return a->ActiveScene() == "Game" && b->ActiveScene() == "Game"; })) {
        std::fprintf(stderr, "match %d: no pairing\n", number);
        return std::nullopt;
    }

    // One clock for each direction: aToB hears the sends on a's bus and the replays on b's, bToA
    // the reverse. They are attached before the first tap, since a missed send would shift every
    // later pairing in that queue.
    ReplayClock aToB{{}, &latencies};
    ReplayClock bToA{{}, &latencies};
    EventManager& busA = a->Runtime().Get<EventManager>();
    EventManager& busB = b->Runtime().Get<EventManager>();
    busA.AddListener(Listener<&ReplayClock::OnSend>(&aToB));
    busB.AddListener(Listener<&ReplayClock::OnReplay>(&aToB));
    busB.AddListener(Listener<&ReplayClock::OnSend>(&bToA));
    busA.AddListener(Listener<&ReplayClock::OnReplay>(&bToA));

    testsupport::ScriptedPlayer playerA(a->Headless());
    testsupport::ScriptedPlayer playerB(b->Headless());
    const auto begin = Clock::now();
    // Bounds a match that stalls without PlayOneMove reporting a failure.
    const auto deadline = begin + std::chrono::minutes(5);
    bool failed = false;
    while (!(playerA.FinishShown() && playerB.FinishShown()) && Clock::now() < deadline &&
           !failed) {
        // Each pass lets a player that is due tap once and then steps both devices once, so
        // neither side runs ahead in frames. A player whose finish form is up is not asked for a
        // move, and a tap that fails ends the loop.
        for (testsupport::ScriptedPlayer* player : {&playerA, &playerB}) {
            if (!player->FinishShown() && player->ToMove() && !player->PlayOneMove()) {
                failed = true;
            }
        }
        a->Step();
        b->Step();
    }
    // Taken before the cleanup and the final wait, so neither adds to the match's wall time.
    const double wall = Milliseconds(Clock::now() - begin);
    // The buses hold the addresses of the two local clocks, which are destroyed before the
    // devices. Removing the listeners ahead of the failure check covers both ways out.
    busA.RemoveListener(Listener<&ReplayClock::OnSend>(&aToB));
    busB.RemoveListener(Listener<&ReplayClock::OnReplay>(&aToB));
    busB.RemoveListener(Listener<&ReplayClock::OnSend>(&bToA));
    busA.RemoveListener(Listener<&ReplayClock::OnReplay>(&bToA));
    if (failed || !(playerA.FinishShown() && playerB.FinishShown())) {
        std::fprintf(stderr, "match %d did not finish\n", number);
        return std::nullopt;
    }
    // Lets requests still under way finish before the devices are destroyed.
    Until(both, [&] { return a->Idle() && b->Idle(); });
    return wall;
}

// Plays whole matches until enough moves are timed, so the count can pass the target: with 990 of
// 1000 timed, one more full match is played. The first failed match ends the run with exit code 1
// and no summary. With a target of 0 no match is played and the percentiles print as 0.
int ReplayRun(std::uint16_t port, int moves) {
    std::vector<double> latencies;
    std::vector<double> matches;
    for (int number = 0; static_cast<int>(latencies.size()) < moves; ++number) {
        const auto wall = PlayTimedMatch(port, number, latencies);
        if (!wall) {
            return 1;
        }
        matches.push_back(*wall);
        std::printf("match %d: %.0f ms, %zu moves timed so far (load %.2f)\n", number, *wall,
                    latencies.size(), onlinebench::LoadAverage());
    }
    std::printf("tap to replay over %zu moves: p50 %.2f ms, p99 %.2f ms, max %.2f ms (load %.2f)\n",
                latencies.size(), Percentile(latencies, 0.5), Percentile(latencies, 0.99),
                Percentile(latencies, 1.0), onlinebench::LoadAverage());
    std::printf(
        "whole match wall over %zu matches: p50 %.0f ms, min %.0f ms, max %.0f ms "
        "(load %.2f)\n",
        matches.size(), Percentile(matches, 0.5), Percentile(matches, 0.0),
        Percentile(matches, 1.0), onlinebench::LoadAverage());
    return 0;
}

// What the two tables of a match send, in order: the master's deals and both sides' moves. The
// master is the rules core's Player side.
struct Relay {
    // Picks the sending device; the other one is the receiver. Deals are sent by the master.
    bool byMaster = true;
    bool deal = false;
    std::string board, enemy, player;  // a deal's lists (board, the other's hand, the master's)
    std::string move;                  // a move's card names, hand card first
};

// The whole match is worked out before anything is sent, so a Pair can go through the relays by
// index and already knows the winner.
struct ScriptedMatch {
    std::vector<Relay> relays;
    bool masterWins = false;
};

// Plays a match on the rules core alone and records what would be sent. The same generator serves
// the engine and the computer's choices, so adding, removing or moving a draw changes the rest of
// the match for a given seed.
ScriptedMatch ComputerMatch(std::uint64_t seed) {
    rules::SeededRandom rng(seed);
    rules::MatchEngine engine(rng);
    ScriptedMatch match;
    const auto addDeal = [&] {
        // The values below fill Relay by position: byMaster, deal, board, enemy, player and an
        // empty move.
        const rules::Deal deal = engine.LastDeal();
        match.relays.push_back({true,
                                true,
                                rules::DealText(deal.boardCards),
                                rules::DealText(deal.enemyCards),
                                rules::DealText(deal.playerCards),
                                {}});
    };
    engine.StartNewMatch(rules::Side::Player);
    // The opening deal comes from StartNewMatch and not from an Advance step, so it is recorded
    // here. The relay list is therefore never empty.
    addDeal();
    while (true) {
        const rules::AdvanceResult step = engine.Advance();
        if (step.next == rules::Next::MatchOver) {
            match.masterWins = step.winner == rules::Side::Player;
            return match;
        }
        // A new round and a new game both bring fresh cards that the other device must be sent.
        // Steps that are neither a deal, an open turn nor the end just lead to the next Advance.
        if (step.next == rules::Next::RoundDealt || step.next == rules::Next::GameDealt) {
            addDeal();
        } else if (step.TurnOpen()) {
            const rules::Side side = engine.Mover();
            const rules::Table& table = engine.CurrentTable();
            const rules::ComputerMove choice =
                rules::ChooseComputerMove(table.boardCards, table.Hand(side), rng);
            // The hand card goes first and the taken cards follow, the order Relay::move promises.
            rules::CardList cards{choice.handCard};
            cards.insert(cards.end(), choice.Taken().begin(), choice.Taken().end());
            // The engine has to play the move as well, so that the next Advance and the next
            // choice start from the changed table.
            engine.Play(side, choice.handCard, choice.Taken());
            match.relays.push_back(
                {side == rules::Side::Player, false, {}, {}, {}, rules::MoveText(cards)});
        }
    }
}

// One pair of the memory run, a small state machine stepped with every other pair.
class Pair {
public:
    // The pair's number goes into its player names and its match seeds, which keeps pairs apart.
    // The log limit of 50 lines still leaves room for the 8 that Fail prints.
    Pair(std::uint16_t port, int number, int matches)
        : a_(std::make_unique<OnlineDevice>(port)),
          b_(std::make_unique<OnlineDevice>(port)),
          number_(number),
          matchesLeft_(matches) {
        for (OnlineDevice* device : {a_.get(), b_.get()}) {
            device->Runtime().Log().SetCapacity(50);
        }
    }

    // Steps each device once and then checks the state once without waiting, so MemoryRun can
    // interleave many pairs on one thread.
    void Step() {
        a_->Step();
        b_->Step();
        Advance();
    }
    // Also true after a failure, because Fail moves the pair to Done; MemoryRun has to ask
    // Failed() separately.
    [[nodiscard]] bool Done() const { return state_ == State::Done; }
    [[nodiscard]] bool Failed() const { return failed_; }
    [[nodiscard]] int Finished() const { return finished_; }

private:
    // Naming happens once. Each match then goes through Creating, Joining, Playing and Ending, and
    // leads back to Creating or on to Done. Fail prints the state as a number counted from 0, so 3
    // means Playing.
    enum class State { Naming, Creating, Joining, Playing, Ending, Done };

    // Reads the role from a_'s preferences alone. The answer holds for both devices once Joining
    // has seen the same non-empty MasterId on each.
    OnlineDevice& Master() {
        return a_->Preferences().GetString("MasterId") == a_->UserId() ? *a_ : *b_;
    }
    OnlineDevice& Other() { return &Master() == a_.get() ? *b_ : *a_; }

    void Fail(const char* what) {
        // Printed before state_ is overwritten below, so the message shows the state in which the
        // pair failed.
        std::fprintf(stderr, "pair %d: %s (state %d, relay %zu)\n", number_, what,
                     static_cast<int>(state_), next_);
        for (OnlineDevice* device : {a_.get(), b_.get()}) {
            const auto lines = device->LogLines();
            // Starts 8 lines from the end: 50 lines start at 42. With 8 or fewer it starts at 0,
            // as the unsigned subtraction would otherwise wrap.
            for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) {
                std::fprintf(stderr, "  %s\n", lines[i].c_str());
            }
        }
        failed_ = true;
        state_ = State::Done;
    }

    void Advance() {
        // The limit applies to one wait and not to a whole match, since since_ restarts on each
        // Enter and after each relay that arrives. Naming is exempt.
        if (state_ != State::Naming && state_ != State::Done &&
            Clock::now() - since_ > std::chrono::seconds(60)) {
            Fail("a step took over a minute");
            return;
        }
        switch (state_) {
            case State::Naming:
                Naming();
                break;
            case State::Creating:
                if (a_->Client().Pending() == 0 && b_->Client().Pending() == 0) {
                    const std::string match = a_->Preferences().GetString("GameId");
                    // An unchanged GameId means that the settled request brought no new match;
                    // going on would join the previous one again.
                    if (match.empty() || match == lastMatch_) {
                        Fail("no match was created");
                        return;
                    }
                    lastMatch_ = match;
                    // As the list's row does before it asks to join.
                    b_->Preferences().SetString("GameId", match);
                    b_->Raise(StartMatchEvent(match));
                    Enter(State::Joining);
                }
                break;
            case State::Joining:
                // Both tables must be up, and both devices must agree on the master before
                // Playing, because Master() looks at a_ only. Comparing GameId with lastMatch_
                // ties a_ to the match just created.
                if (a_->Table() != nullptr && b_->Table() != nullptr &&
                    a_->Preferences().GetString("GameId") == lastMatch_ &&
                    !a_->Preferences().GetString("MasterId").empty() &&
                    a_->Preferences().GetString("MasterId") ==
                        b_->Preferences().GetString("MasterId")) {
                    // Gives each match its own seed while a pair plays no more than 1000: pair 3's
                    // fifth match has finished_ at 4 and gets seed 3004.
                    match_ = ComputerMatch(static_cast<std::uint64_t>(number_) * 1000 +
                                           static_cast<std::uint64_t>(finished_));
                    next_ = 0;
                    Enter(State::Playing);
                    // Sends the opening deal at once; match_ and next_ must be set first because
                    // SendNext reads both.
                    SendNext();
                }
                break;
            case State::Playing:
                Playing();
                break;
            case State::Ending:
                // The next match starts only when both devices are idle, so the end and result
                // requests of this one are not mixed with it.
                if (a_->Idle() && b_->Idle()) {
                    for (OnlineDevice* device : {a_.get(), b_.get()}) {
                        device->MakeCurrent();
                        device->Runtime().Scenes().Load("Menu");
                    }
                    ++finished_;
                    if (--matchesLeft_ == 0) {
                        state_ = State::Done;
                    } else {
                        Create();
                    }
                }
                break;
            case State::Done:
                break;
        }
    }

    // Called on every step until both names are settled. The names are raised once, guarded by
    // named_, and the return after that leaves the check for pending requests to a later step,
    // when the devices have run again.
    void Naming() {
        for (OnlineDevice* device : {a_.get(), b_.get()}) {
            if (device->Events().signedIn == 0 || !device->Inbox().IsInitialized()) {
                return;
            }
        }
        if (!named_) {
            named_ = true;
            a_->Raise(SetPlayerNameEvent("Ana" + std::to_string(number_), "ES"));
            b_->Raise(SetPlayerNameEvent("Bruno" + std::to_string(number_), "ES"));
            since_ = Clock::now();
            return;
        }
        if (a_->Client().Pending() == 0 && b_->Client().Pending() == 0) {
            Create();
        }
    }

    // Device a_ creates every match and b_ joins it; which of them is master is still read from
    // MasterId.
    void Create() {
        a_->Raise(CreateMatchEvent());
        Enter(State::Creating);
    }

    // Timed states are entered through here so that the one-minute limit starts afresh. Done is
    // set directly, as it has no limit.
    void Enter(State state) {
        state_ = state;
        since_ = Clock::now();
    }

    OnlineDevice& Receiver(const Relay& relay) { return relay.byMaster ? Other() : Master(); }

    // Counts what the test table has received, deals and moves separately. The device must have a
    // table, which Playing checks first.
    std::size_t Received(OnlineDevice& device, bool deal) {
        return deal ? device.Table()->deals.size() : device.Table()->moves.size();
    }

    void SendNext() {
        const Relay& relay = match_.relays[next_];
        OnlineDevice& sender = relay.byMaster ? Master() : Other();
        // The count is taken before the relay is raised, so that even an immediate arrival shows
        // as an increase.
        receivedBefore_ = Received(Receiver(relay), relay.deal);
        if (relay.deal) {
            sender.Raise(SendDeckCardsEvent(relay.board, relay.enemy, relay.player));
            return;
        }
        std::vector<engine::Handle<engine::Component>> cards;
        std::string_view text = relay.move;
        while (!text.empty()) {
            const auto comma = text.find(',');
            cards.push_back(sender.Card(std::string(text.substr(0, comma))));
            // Drops the name just read along with its comma. After the last name there is no
            // comma: substr has taken the whole rest, and the empty text ends the loop. The cards
            // keep their order, hand card first.
            text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        }
        sender.Raise(SendMoveEvent(std::move(cards)));
    }

    // Keeps one relay under way at a time: the next is sent when the receiver's count has risen
    // above receivedBefore_. This holds deals and moves in the order the engine produced them,
    // even when the sender changes.
    void Playing() {
        const Relay& relay = match_.relays[next_];
        OnlineDevice& receiver = Receiver(relay);
        if (receiver.Table() == nullptr) {
            Fail("a table left the match");
            return;
        }
        if (Received(receiver, relay.deal) <= receivedBefore_) {
            return;
        }
        // next_ moves on before SendNext reads it, and the time limit starts again for the new
        // relay.
        if (++next_ < match_.relays.size()) {
            since_ = Clock::now();
            SendNext();
            return;
        }
        // After the last relay both sides end the match, and then the winner alone sends the
        // result. Ending waits for all of these requests.
        for (OnlineDevice* device : {a_.get(), b_.get()}) {
            device->MakeCurrent();
            device->Client().EndMatch();
        }
        OnlineDevice& winner = match_.masterWins ? Master() : Other();
        winner.MakeCurrent();
        winner.Client().SendMatchResults();
        Enter(State::Ending);
    }

    std::unique_ptr<OnlineDevice> a_;
    std::unique_ptr<OnlineDevice> b_;
    int number_;
    int matchesLeft_;
    int finished_ = 0;
    bool named_ = false;
    bool failed_ = false;
    State state_ = State::Naming;
    // Start of the current wait, compared with the one-minute limit in Advance.
    Clock::time_point since_ = Clock::now();
    // GameId of the match being played, kept after its end so that Creating can tell a new match
    // from the old one.
    std::string lastMatch_;
    ScriptedMatch match_;
    std::size_t next_ = 0;
    std::size_t receivedBefore_ = 0;
};

// Steps all pairs in turn until none is left running and samples the server's memory as matches
// finish. One failed pair ends the whole run with exit code 1.
int MemoryRun(const onlinebench::ServerProcess& server, int pairs, int matches) {
    std::vector<std::unique_ptr<Pair>> all;
    for (int i = 0; i < pairs; ++i) {
        all.push_back(std::make_unique<Pair>(server.Port(), i, matches));
    }
    const int total = pairs * matches;
    // With 4 pairs of 10 matches this is 4, giving reports at 4, 8 and on to 40. Below 10 matches
    // it is held at 1, since a tenth of 0 would make every mark count as reached.
    const int tenth = std::max(1, total / 10);
    int reported = 0;
    // The baseline is read when the devices exist but have not yet been stepped by this loop.
    std::printf("before the first match: %ld KiB (load %.2f)\n", server.ResidentKb(),
                onlinebench::LoadAverage());
    const auto begin = Clock::now();
    while (true) {
        bool running = false;
        int finished = 0;
        for (auto& pair : all) {
            if (!pair->Done()) {
                pair->Step();
                running = true;
            }
            // Checked after the step, because a pair that has just failed also counts as done and
            // would otherwise look finished.
            if (pair->Failed()) {
                return 1;
            }
            finished += pair->Finished();
        }
        // Several pairs can finish in the same pass and cross more than one mark, so this loops.
        // The limit of 10 matters when the total does not divide evenly: 25 matches have a tenth
        // of 2, and reports stop at 20.
        while (finished >= (reported + 1) * tenth && reported < 10) {
            ++reported;
            std::printf("after %d matches: %ld KiB (load %.2f, %.0f s)\n", reported * tenth,
                        server.ResidentKb(), onlinebench::LoadAverage(),
                        Milliseconds(Clock::now() - begin) / 1000.0);
            // Makes each figure appear during a long run even when the output is redirected and
            // buffered.
            std::fflush(stdout);
        }
        if (!running) {
            break;
        }
    }
    std::printf("all %d matches: %ld KiB (load %.2f)\n", total, server.ResidentKb(),
                onlinebench::LoadAverage());
    return 0;
}

}  // namespace

// A positive --pairs selects the memory run, which ignores --moves; otherwise the replay run is
// used and --matches has no effect.
int main(int argc, char** argv) {
    CLI::App app{"Figures of whole online matches against zumbra-server"};
    int moves = 1000;
    int pairs = 0;
    int matches = 10;
    std::string binary = ZUMBRA_SERVER_EXECUTABLE;
    app.add_option("--moves", moves, "Replay run: moves to time");
    app.add_option("--pairs", pairs, "Memory run: pairs of devices (0: the replay run)");
    app.add_option("--matches", matches, "Memory run: whole matches each pair plays");
    app.add_option("--server", binary, "The zumbra-server executable");
    CLI11_PARSE(app, argc, argv);

    // Declared before the server so that it is destroyed after it: the folder holding the database
    // outlives the process object that was given its path.
    testsupport::TempFolder folder("zumbra-online-figures");
    onlinebench::ServerProcess server(binary, folder.Path() / "server.db");
    if (pairs > 0) {
        return MemoryRun(server, pairs, matches);
    }
    return ReplayRun(server.Port(), moves);
}
