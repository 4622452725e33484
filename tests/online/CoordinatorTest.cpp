/*
 * Checks how the multiplayer coordinator turns game events into server requests, stored
 * preferences, popups and scene loads, with HTTP and cloud services faked. The fixture installs
 * the online services into a headless runtime and keeps a Recorder for the events that come back.
 * Tests raise events, which are handled at once, and read the requests with Sent(), which steps
 * frames. Connection checks and the multiplayer button need the start-up to be over, so those
 * tests let more than a second pass first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/TableEvents.h"
#include "online/OnlineInstaller.h"
#include "tests/online/FakedOnlineTest.h"
#include "tests/support/online/OnlineDevice.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::Controllers::FirebaseMultiplayerController;

// Also the prefix that Sent() cuts off, so the settings and the expected paths must share it.
constexpr const char* kBase = "http://127.0.0.1:9/game/";

class Coordinator : public FakedOnlineTest {
protected:
    // The status is a constructor parameter because the services are installed and the first scene
    // is loaded here, before a test body could change it.
    explicit Coordinator(
        platform::cloud::DependencyStatus status = platform::cloud::DependencyStatus::Available) {
        engine::Runtime& runtime = headless.Runtime();
        services->status = status;
        runtime.Scenes().Register("Menu", [](engine::Scene&) {});
        runtime.Scenes().Register("Game", [](engine::Scene&) {});
        engine::GameObject& object = runtime.Scenes().CreateObject("Recorder");
        // Without this the recorder would be lost at the LoadScene below and recorder would
        // dangle.
        object.KeepAcrossLoads();
        recorder = &object.AddComponent<Recorder>();
        recorder->signInOnStart = false;
        Marrowgate::Controllers::OnlineSettings settings;
        settings.baseUrl = kBase;
        Marrowgate::Controllers::InstallOnlineServices(runtime, settings);
        coordinator = FirebaseMultiplayerController::Instance();
        headless.LoadScene("Menu");
    }

    void Raise(const Marrowgate::EventManagement::GameEvent& event) {
        headless.Runtime().Get<Marrowgate::EventManagement::EventManager>().Raise(event);
    }
    // The paths of the game-server requests sent so far, after a few frames.
    std::vector<std::string> Sent() {
        // Gives the requests since the start of the test, not only the new ones, and moves time on
        // by three frames at each call.
        headless.Step(3);
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < http->sent.size(); ++i) {
            paths.push_back(http->Path(i, kBase));
        }
        return paths;
    }
    // Only the object's name matters, as it is what the move sends; the plain component is there
    // to have something to point a handle at.
    engine::Handle<engine::Component> Card(const std::string& name) {
        engine::GameObject& card = headless.Runtime().Scenes().CreateObject(name);
        return engine::Handle<engine::Component>(&card.AddComponent<engine::Component>());
    }

    Recorder* recorder = nullptr;
    FirebaseMultiplayerController* coordinator = nullptr;
};

TEST_F(Coordinator, AMoveSendsTheCardNamesHandCardFirstJoinedByCommas) {
    Raise(SendMoveEvent({Card("Card_1_5"), Card("Card_2_3"), Card("Card_3_7")}));
    Raise(SendMoveEvent({Card("Card_3_1")}));
    // Neither the empty list nor the null handle below adds a request to the counts checked here.
    Raise(SendMoveEvent({}));
    Raise(SendMoveEvent({engine::Handle<engine::Component>()}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);  // moves leave one after the other
    // The commas between card names arrive percent-encoded as %2C.
    EXPECT_EQ(sent[0], "match/makeMove/mGame/uMe/?moveList=Card_1_5%2CCard_2_3%2CCard_3_7");
    // Delivered during the frames of the next Sent(), which frees the second move to leave.
    http->Answer(0, R"({"isDone":true})");
    const auto next = Sent();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1], "match/makeMove/mGame/uMe/?moveList=Card_3_1");
}

TEST_F(Coordinator, TheEndOfAMatchIsSentOnlyOnlineAndAWinIsRecordedAfterIt) {
    Raise(SetFinishFormEvent("x", "11", 0, true, 0, 0, 0));
    Raise(RematchButtonClickedEvent());
    // Without the Multiplayer preference both events are dropped, not held back: they are missing
    // from the list at the end too.
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(coordinator->RematchPollRunning());
    preferences->SetInt("Multiplayer", 1);
    Raise(SetFinishFormEvent("x", "11", 0, true, 0, 0, 0));
    Raise(SetFinishFormEvent("x", "3", 0, false, 0, 0, 0));
    // Two finishes make three requests: the won one ends the match and records the result, the
    // lost one only ends it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"match/endMatch/mGame/?",
                                                "match/recordMatchResult/mGame/uMe/?",
                                                "match/endMatch/mGame/?"}));
}

TEST_F(Coordinator, AMatchTimeoutEndsTheMatchItNamesOnly) {
    Raise(MatchTimeOutEvent("mOld"));
    // The name of another match is ignored, so a late timeout cannot end the current one.
    EXPECT_TRUE(Sent().empty());
    Raise(MatchTimeOutEvent("mGame"));
    Raise(MatchTimeOutEvent());  // a server that names no match means the current one
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"match/endMatch/mGame/?", "match/endMatch/mGame/?"}));
}

TEST_F(Coordinator, TheMasterPollsTheRematchEveryFiveSecondsUntilItStarts) {
    preferences->SetInt("Multiplayer", 1);
    preferences->SetString("MasterId", "uMe");
    Raise(RematchButtonClickedEvent());
    Raise(RematchOfferedEvent());
    // The same button offers a rematch the first time and accepts once the other side has offered.
    Raise(RematchButtonClickedEvent());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"match/rematchOffer/mGame/uMe/?",
                                                "match/rematchAccept/mGame/uMe/?"}));
    EXPECT_TRUE(coordinator->RematchPollRunning());
    // The 10.1 seconds hold two polls, at about 5 and 10; a second poll started by the second tap
    // would make four checks.
    headless.StepSeconds(5.1);
    headless.StepSeconds(5.0);
    std::size_t checks = 0;
    for (const auto& path : Sent()) {
        checks += path == "match/rematchStatus/mGame/?" ? 1U : 0U;
    }
    EXPECT_EQ(checks, 2u);  // one poll, though tapped twice
    Raise(StartingRematchEvent());
    headless.StepSeconds(5.1);
    EXPECT_FALSE(coordinator->RematchPollRunning());
}

TEST_F(Coordinator, AMatchStartStoresTheIdentitiesClearsTheOldNameAndLoadsTheTable) {
    preferences->SetString("OpponentName", "Last one");
    // The table listens before the event is raised, as a match start is handled only while it
    // listens.
    coordinator->OnlineTableListening();
    Raise(OpponentFoundEvent("uMaster", "uOpp"));
    EXPECT_EQ(preferences->GetString("MasterId"), "uMaster");
    EXPECT_EQ(preferences->GetString("OpponentId"), "uOpp");
    EXPECT_FALSE(preferences->HasKey("OpponentName"));
    EXPECT_EQ(preferences->GetInt("Multiplayer"), 1);
    // Read before Sent(), whose frames would carry out the load.
    EXPECT_TRUE(headless.Runtime().Scenes().LoadPending());
    EXPECT_EQ(Sent(), std::vector<std::string>{"user/displayName/uOpp/?"});
}

TEST_F(Coordinator, TheConnectionCheckIsAnsweredOnlyAfterTheStartUp) {
    Raise(CheckIsConnectedEvent());
    EXPECT_EQ(recorder->connected, 0);
    headless.StepSeconds(1.2);
    EXPECT_TRUE(coordinator->IsConnected());
    Raise(CheckIsConnectedEvent());
    // Exactly one: the check made before the start-up is not answered afterwards either.
    EXPECT_EQ(recorder->connected, 1);
    EXPECT_EQ(recorder->initialized, 1);
}

TEST_F(Coordinator, TheMultiplayerButtonAsksForANameOnlyWhenNoneIsStored) {
    headless.StepSeconds(1.2);
    preferences->SetString("PlayerName", "Ana");
    Raise(MultiplayerClickedEvent());
    EXPECT_TRUE(recorder->popups.empty());
    // With the name gone, the same click now opens the form.
    preferences->DeleteKey("PlayerName");
    Raise(MultiplayerClickedEvent());
    EXPECT_EQ(recorder->popups, std::vector<std::string>{"PopupNewAccountForm"});
}

// Hands the failing status to the base constructor, so the start-up already meets it.
class OfflineCoordinator : public Coordinator {
protected:
    OfflineCoordinator() : Coordinator(platform::cloud::DependencyStatus::UnavailableOther) {}
};

TEST_F(OfflineCoordinator, AFailedStartUpLeavesTheAppOfflineAndTheButtonsFailCleanly) {
    headless.StepSeconds(1.5);
    Raise(CheckIsConnectedEvent());
    EXPECT_EQ(recorder->connected, 0);
    EXPECT_EQ(recorder->initialized, 0);
    // The log names the status, which tells this failure from other start-up errors.
    EXPECT_TRUE(
        headless.LogContains("Could not resolve all Firebase dependencies: UnavailableOther"));
    Raise(MultiplayerClickedEvent());
    EXPECT_EQ(recorder->errorTexts, std::vector<std::string>{"Authentication error occured."});
}

}  // namespace
