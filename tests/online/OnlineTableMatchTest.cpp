/*
 * Plays a full match between two complete devices against a server in the same process, from
 * sign-in through random pairing, scoring and leaderboard to a rematch. The test steps the devices
 * itself, and scripted players tap a move whenever it is their side's turn. State passes between
 * the devices through the server, so each stage waits for a visible condition before the next
 * begins. What one device shows is then compared with the other, whose seats are mirrored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/ui/UiFramework.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "online/connection/ConnectionProbeSettings.h"
#include "scenes/game/GameScene.h"
#include "table/multiplayer/MultiPlayerGameController.h"
#include "table/places/Place_Controller.h"
#include "tests/support/online/OnlineDevice.h"
#include "tests/support/server/InProcessServer.h"
#include "tests/support/table/ScriptedPlayer.h"

namespace {

using namespace Marrowgate::EventManagement::GameEvents;
using onlinetest::OnlineDevice;

// Two devices with the real table scene, paired by random search through zumbra-server.
class OnlineTableMatch : public ::testing::Test {
protected:
    // The test plays as fast as the machine can, far above any person's pace.
    static zumbra::server::ServerConfig Unthrottled() {
        // The limits are raised on top of the fast test configuration; with ordinary ones, rapid
        // play could be refused for its rate rather than its content.
        zumbra::server::ServerConfig config = testsupport::InProcessServer::FastConfig();
        config.userRequestsPerSecond = 10000.0;
        config.userRequestBurst = 10000.0;
        return config;
    }

    // Declared before the devices because their initializers read its port, and so also destroyed
    // after them.
    testsupport::InProcessServer server{Unthrottled()};
    // A disk per device keeps the stored data of the two players apart.
    std::unique_ptr<OnlineDevice> a = std::make_unique<OnlineDevice>(
        server.Port(), std::make_shared<onlinetest::DeviceDisk>(), zumbra::scenes::game::Build);
    std::unique_ptr<OnlineDevice> b = std::make_unique<OnlineDevice>(
        server.Port(), std::make_shared<onlinetest::DeviceDisk>(), zumbra::scenes::game::Build);

    void SetUp() override {
        for (OnlineDevice* device : {a.get(), b.get()}) {
            // The connection probe is pointed at the test server, so whether a device counts as
            // online doesn't depend on an outside network.
            device->Runtime().Get<Marrowgate::Helpers::ConnectionProbeSettings>().probeUrl =
                "http://127.0.0.1:" + std::to_string(server.Port()) + "/health";
        }
    }

    // The name is raised only once sign-in and inbox are ready, and no pending requests afterwards
    // means it has been answered. A failed assertion in here ends this helper, not the test.
    void Named(OnlineDevice& device, const std::string& name) {
        ASSERT_TRUE(onlinetest::StepUntil({&device}, [&] {
            return device.Events().signedIn > 0 && device.Inbox().IsInitialized();
        }));
        device.Raise(SetPlayerNameEvent(name, "ES"));
        ASSERT_TRUE(
            onlinetest::StepUntil({&device}, [&] { return device.Client().Pending() == 0; }));
    }
};

TEST_F(OnlineTableMatch, AWholeMatchEndsMirroredTheWinnerLeadsTheBoardAndARematchSwapsTheMaster) {
    Named(*a, "Ana");
    Named(*b, "Bruno");
    a->Raise(SearchRandomOpponentEvent());
    // The first search is fully answered before the second device asks, so the two searches reach
    // the server in a fixed order.
    ASSERT_TRUE(onlinetest::StepUntil({a.get()}, [&] { return a->Client().Pending() == 0; }));
    b->Raise(SearchRandomOpponentEvent());
    ASSERT_TRUE(onlinetest::StepUntil({a.get(), b.get()}, [&] {
        return a->ActiveScene() == "Game" && b->ActiveScene() == "Game";
    }));

    testsupport::ScriptedPlayer playerA(a->Headless());
    testsupport::ScriptedPlayer playerB(b->Headless());
    const auto finished = [&] { return playerA.FinishShown() && playerB.FinishShown(); };
    // A limit in real time, so a match that stalls ends in the diagnostics below instead of
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!finished() && std::chrono::steady_clock::now() < deadline) {
        for (testsupport::ScriptedPlayer* player : {&playerA, &playerB}) {
            if (!player->FinishShown() && player->ToMove()) {
                if (!player->PlayOneMove()) {
                    OnlineDevice& device = player == &playerA ? *a : *b;
                    const auto lines = device.LogLines();
                    // Prints the last 15 lines: 40 lines start at index 25. The comparison comes
                    // first because subtracting from a shorter, unsigned size would wrap.
                    for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0;
                         i < lines.size(); ++i) {
                        ADD_FAILURE() << lines[i];
                    }
                    FAIL() << "a move found nothing to tap";
                }
            }
        }
        a->Step();
        b->Step();
    }
    // These failures don't stop the test, so both devices report their engine state before the
    // assertion below ends it.
    if (!finished()) {
        for (OnlineDevice* device : {a.get(), b.get()}) {
            auto* table = device->Runtime()
                              .Scenes()
                              .Find("MultiPlayerGameController")
                              ->GetComponent<Marrowgate::Controllers::MultiPlayerGameController>();
            const auto* engine = table->Engine();
            ADD_FAILURE() << "moves " << engine->MovesPlayed() << " game " << engine->Game()
                          << " open " << engine->TurnOpen() << " mine "
                          << (engine->Mover() == zumbra::rules::Side::Player) << " expects "
                          << engine->ExpectedDeal().has_value();
            const auto lines = device->LogLines();
            for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) {
                ADD_FAILURE() << lines[i];
            }
        }
    }
    ASSERT_TRUE(finished());
    // Place 0 is the device's own side and place 2 the opponent's. Ana's score is therefore place
    // 0 on her device and place 2 on Bruno's.
    const int anaPoints = playerA.Place(0).TotalScore;
    const int brunoPoints = playerA.Place(2).TotalScore;
    EXPECT_EQ(playerB.Place(0).TotalScore, brunoPoints);
    EXPECT_EQ(playerB.Place(2).TotalScore, anaPoints);
    // A tie would leave no winner for the leaderboard checks that follow.
    ASSERT_NE(anaPoints, brunoPoints);

    // The winner's device records the win; the leaderboard then names the winner first.
    const std::string winnerId = anaPoints > brunoPoints ? a->UserId() : b->UserId();
    const std::string winnerName = anaPoints > brunoPoints ? "Ana" : "Bruno";
    // Both devices must be idle first, or the leaderboard could be asked for before the win has
    // been recorded.
    ASSERT_TRUE(onlinetest::StepUntil({a.get(), b.get()}, [&] { return a->Idle() && b->Idle(); }));
    // Two devices share this process, so direct calls into one of them are preceded by making it
    // the current one.
    a->MakeCurrent();
    a->Coordinator().GetLeaderboardPlayers();
    ASSERT_TRUE(
        onlinetest::StepUntil({a.get()}, [&] { return a->Events().leaderboard.has_value(); }));
    const auto& board = *a->Events().leaderboard;
    ASSERT_FALSE(board.PlayerIds.empty());
    ASSERT_FALSE(board.Wins.empty());
    // The server started with this test and one match has been played, so the leader has exactly
    // one win.
    EXPECT_EQ(board.Wins.front(), "1");
    EXPECT_TRUE(board.PlayerIds.front() == winnerName || board.PlayerIds.front() == winnerId)
        << board.PlayerIds.front();

    // Rematch from the finish forms: Ana offers, Bruno's button says so and he accepts; the
    // master role passes to the other player on both devices, both tables start again and the
    // new master opens the first game.
    const std::string oldMaster = a->Preferences().GetString("MasterId");
    // Worked out before the rematch is offered, since accepting it rewrites MasterId on both
    // devices.
    const std::string newMaster = oldMaster == a->UserId() ? b->UserId() : a->UserId();
    a->MakeCurrent();
    ASSERT_TRUE(a->Headless().Tap("PopupFinishForm/RematchButton"));
    // Bruno taps only after his button shows the offer, so that his tap accepts it instead of
    // racing it with an offer of his own.
    ASSERT_TRUE(onlinetest::StepUntil({a.get(), b.get()}, [&] {
        return b->Headless().LabelText("PopupFinishForm/RematchButton") ==
               "Opponent Wants To Rematch";
    }));
    b->MakeCurrent();
    ASSERT_TRUE(b->Headless().Tap("PopupFinishForm/RematchButton"));
    // The devices are addressed by role from here on, as either may be the new master.
    OnlineDevice& master = newMaster == a->UserId() ? *a : *b;
    OnlineDevice& other = &master == a.get() ? *b : *a;
    testsupport::ScriptedPlayer opener(master.Headless());
    testsupport::ScriptedPlayer follower(other.Headless());
    ASSERT_TRUE(onlinetest::StepUntil(
        {a.get(), b.get()},
        [&] {
            // MasterId alone could change before the tables are ready. The finish forms must also
            // be gone, the new master must be on the move, and the other side must hold its three
            // dealt cards.
            return a->Preferences().GetString("MasterId") == newMaster &&
                   b->Preferences().GetString("MasterId") == newMaster && !opener.FinishShown() &&
                   !follower.FinishShown() && opener.ToMove() &&
                   follower.Place(0).Cards().size() == 3;
        },
        std::chrono::seconds(30)))
        << "no rematch with the other master";
    EXPECT_EQ(opener.Place(0).TotalScore + opener.Place(2).TotalScore, 0);
    // The opener has not played yet, so the follower still sees three cards at the opposite place.
    EXPECT_EQ(follower.Place(2).Cards().size(), 3U);
}

}  // namespace
