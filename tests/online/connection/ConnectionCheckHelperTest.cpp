/*
 * Drives ConnectionCheckHelper through simulated time in a headless runtime and watches which
 * lost-connection popups it asks for. A scripted HTTP client answers the probes with the status a
 * test has set, while LostPopups listens on the event bus and records the popup events. The
 * fixture puts client, preferences, settings and listeners in place before it loads the scene that
 * holds the component. Tests then change the status, raise match events or step the clock, and
 * read the records. The last test turns to the popup itself, its text and its OK button.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/PopupEvents.h"
#include "online/connection/ConnectionCheckHelper.h"
#include "online/connection/ConnectionLostPopup.h"
#include "online/connection/ConnectionProbeSettings.h"
#include "online/connection/RelayBacklog.h"
#include "platform/HttpClient.h"
#include "platform/MemoryPreferencesStore.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using Marrowgate::EventManagement::ShowPopupOutOfQueueEvent;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::Helpers::ConnectionCheckHelper;

// Answers every probe with the status the test set (0: the network failed), one frame later.
class ScriptedHttp final : public platform::HttpClient {
public:
    int status = 200;
    std::vector<std::string> asked;

    platform::HttpHandle Send(platform::HttpRequest request,
                              platform::HttpOperation::Callback onComplete) override {
        asked.push_back(request.url);
        auto operation = std::make_shared<platform::HttpOperation>(std::move(onComplete));
        open_.push_back(operation);
        return operation;
    }
    void Poll() override {
        // The pending list is swapped out before the callbacks run. A probe sent from inside a
        // callback lands in the emptied open_ and waits for the next poll, and the loop's
        // iterators stay valid.
        std::deque<std::shared_ptr<platform::HttpOperation>> due;
        due.swap(open_);
        for (const auto& operation : due) {
            platform::HttpResponse response;
            // The status is read here and not in Send, so a test's change also reaches probes
            // already in flight.
            if (status == 0) {
                response.networkError = "connection refused";
            } else {
                response.status = status;
            }
            operation->Complete(response);
        }
    }
    [[nodiscard]] std::size_t InFlight() const override { return open_.size(); }

private:
    std::deque<std::shared_ptr<platform::HttpOperation>> open_;
};

// Records the two events behind one popup: the request to show it and the one that says whose
// connection was lost. enemyLost keeps them in order of arrival; true stands for the opponent's
// side.
struct LostPopups {
    std::vector<bool> enemyLost;
    int shown = 0;
    void Show(const ShowPopupOutOfQueueEvent& event) {
        if (event.PopupName == "PopupConnectionLost") {
            ++shown;
        }
    }
    void Fill(const SetTimeoutPopupEvent& event) { enemyLost.push_back(event.EnemyLostConnection); }
};

class ConnectionCheckHelperTest : public ::testing::Test {
protected:
    ConnectionCheckHelperTest() {
        http = &static_cast<ScriptedHttp&>(
            test->Set<platform::HttpClient>(std::make_unique<ScriptedHttp>()));
        test->AddPlatformPoll([this] { http->Poll(); });
        preferences = &test->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        // The running match is "match-1"; the tests use "match-0" for a foreign one.
        preferences->SetString("GameId", "match-1");
        test->Get<Marrowgate::Helpers::ConnectionProbeSettings>() = {"http://127.0.0.1:9/health",
                                                                     5.0F, 30.0F};
        auto& bus = test->Get<EventManager>();
        bus.AddListener(Listener<&LostPopups::Show>(&popups));
        bus.AddListener(Listener<&LostPopups::Fill>(&popups));
        // The builder runs on each load, so loading "Game" again gives a component whose count
        // starts at zero.
        test->Scenes().Register("Game", [this](engine::Scene& scene) {
            watchdog = &scene.CreateObject("Watchdog").AddComponent<ConnectionCheckHelper>();
        });
        test.LoadScene("Game");
    }
    // The bus holds pointers to popups, which is destroyed before the runtime because it is
    // declared later, so the listeners have to go first.
    ~ConnectionCheckHelperTest() override {
        auto& bus = test->Get<EventManager>();
        bus.RemoveListener(Listener<&LostPopups::Show>(&popups));
        bus.RemoveListener(Listener<&LostPopups::Fill>(&popups));
    }
    void Raise(const Marrowgate::EventManagement::GameEvent& event) {
        test->Get<EventManager>().Raise(event);
    }

    backends::headless::HeadlessRuntime test;
    ScriptedHttp* http = nullptr;
    platform::PreferencesStore* preferences = nullptr;
    ConnectionCheckHelper* watchdog = nullptr;
    LostPopups popups;
};

TEST_F(ConnectionCheckHelperTest, ProbesTheHealthAddressEveryFiveSeconds) {
    // Probes go out at about 0, 5 and 10 seconds, which makes three in twelve; a first probe
    // delayed by one interval would give two.
    test.StepSeconds(12.0);
    EXPECT_EQ(http->asked.size(), 3U);
    EXPECT_EQ(http->asked.front(), "http://127.0.0.1:9/health");
    test.StepSeconds(60.0);
    EXPECT_EQ(popups.shown, 0);
}

TEST_F(ConnectionCheckHelperTest, ThirtySecondsWithoutASuccessShowTheOwnTextOnce) {
    for (int status : {0, 500, 404, 302}) {
        SCOPED_TRACE(status);
        http->status = status;
        popups = {};
        test.LoadScene("Game");
        test.StepSeconds(29.0);
        EXPECT_EQ(popups.shown, 0);
        test.StepSeconds(2.0);
        EXPECT_EQ(popups.shown, 1);
        EXPECT_EQ(popups.enemyLost, std::vector<bool>{false});
        test.StepSeconds(90.0);
        EXPECT_EQ(popups.shown, 1);
    }
}

TEST_F(ConnectionCheckHelperTest, ASuccessStartsTheLimitAnew) {
    http->status = 0;
    // Failures run to second 24, the probe near second 25 gets 204, and failures follow from
    // second 30. At second 50 the last success is at most about 25 seconds old, so nothing shows;
    // at 65 it is about 35 or more, past the limit. Without the new start the popup would have
    // come at 30.
    test.StepSeconds(24.0);
    http->status = 204;
    test.StepSeconds(6.0);
    http->status = 0;
    test.StepSeconds(20.0);
    EXPECT_EQ(popups.shown, 0);
    test.StepSeconds(15.0);
    EXPECT_EQ(popups.shown, 1);
}

TEST_F(ConnectionCheckHelperTest, AnsweredProbesDoNotCountWhileTheServerOwesARelayOfThisMatch) {
    auto& backlog = test->Get<Marrowgate::Helpers::RelayBacklog>();
    backlog.Refused("match-0");
    test.StepSeconds(40.0);
    EXPECT_EQ(popups.shown, 0);

    backlog.Refused("match-1");
    // Twenty seconds owed stay under the limit, and once the relay is taken answered probes count
    // again; otherwise 20 + 20 would pass thirty.
    test.StepSeconds(20.0);
    backlog.Taken("match-1");
    test.StepSeconds(20.0);
    EXPECT_EQ(popups.shown, 0);

    backlog.Refused("match-1");
    // The last counted success may lie up to five seconds before the refusal, so 24 seconds make
    // at most 29; seven more make at least 31 and pass the limit.
    test.StepSeconds(24.0);
    EXPECT_EQ(popups.shown, 0);
    test.StepSeconds(7.0);
    EXPECT_EQ(popups.enemyLost, std::vector<bool>{false});
}

TEST_F(ConnectionCheckHelperTest, TheFinishStopsTheWatchButNotTheOpponentsTimeout) {
    http->status = 0;
    Raise(SetFinishFormEvent("", "11 : 3", 0.0F, true, 240.0F, 294.0F, 0.0F));
    test.StepSeconds(60.0);
    EXPECT_EQ(popups.shown, 0);
    // The number of probes must not grow over the next 20 seconds, four intervals, which shows
    // that the probing itself has stopped and not just the popup.
    const std::size_t probes = http->asked.size();
    test.StepSeconds(20.0);
    EXPECT_EQ(http->asked.size(), probes);

    Raise(MatchTimeOutEvent("match-1"));
    Raise(MatchTimeOutEvent("match-1"));
    EXPECT_EQ(popups.shown, 1);
    EXPECT_EQ(popups.enemyLost, std::vector<bool>{true});
}

TEST_F(ConnectionCheckHelperTest, OnlyATimeoutOfThisMatchCounts) {
    Raise(MatchTimeOutEvent("match-0"));
    EXPECT_EQ(popups.shown, 0);
    // An event without a match id is taken as meant for the running match.
    Raise(MatchTimeOutEvent());
    EXPECT_EQ(popups.enemyLost, std::vector<bool>{true});
}

TEST_F(ConnectionCheckHelperTest, AnOpponentTimeoutAfterTheLimitPopupShowsTheOpponentText) {
    http->status = 0;
    test.StepSeconds(31.0);
    Raise(MatchTimeOutEvent("match-1"));
    EXPECT_EQ(popups.enemyLost, (std::vector<bool>{false, true}));
}

TEST_F(ConnectionCheckHelperTest, AFrozenGameClockStopsTheCount) {
    http->status = 0;
    // Frames keep running, but at scale 0 the game clock stands still, so these 120 seconds add
    // nothing to the count.
    test->Time().SetTimeScale(0.0);
    test.StepSeconds(120.0);
    EXPECT_EQ(popups.shown, 0);
    test->Time().SetTimeScale(1.0);
    test.StepSeconds(31.0);
    EXPECT_EQ(popups.shown, 1);
}

TEST_F(ConnectionCheckHelperTest, ThePopupShowsTheChosenTextAndItsOkEndsTheMatchKind) {
    using Marrowgate::Enums::CurrentMultiplayerGameType;
    using Marrowgate::Enums::MultiplayerGameType;
    // The OK button loads "Menu", so that scene has to be registered first.
    test->Scenes().Register("Menu", [](engine::Scene& scene) { scene.CreateObject("Menu"); });
    engine::GameObject& object = test->Scenes().Active().CreateObject("Popup");
    object.AddComponent<engine::ui::RectTransform>();
    auto& label = object.AddComponent<engine::ui::Label>();
    auto& popup = object.AddComponent<Marrowgate::UI::Popups::ConnectionLostPopup>();
    popup.containerText = &label;
    test.Step();
    Raise(SetTimeoutPopupEvent(true, 240.0F, 294.0F, 0.0F));
    EXPECT_EQ(label.Text(), "Your opponent lost connection to server. Game is over");
    Raise(SetTimeoutPopupEvent(false, 240.0F, 294.0F, 0.0F));
    EXPECT_EQ(label.Text(),
              "Lost connection to the server. Please check your internet connection or try again "
              "later");

    CurrentMultiplayerGameType::Set(test.Runtime(), MultiplayerGameType::RandomOpponent);
    popup.OKButtonClicked();
    test.Step(2);
    EXPECT_EQ(CurrentMultiplayerGameType::Get(test.Runtime()), MultiplayerGameType::None);
    EXPECT_EQ(test->Scenes().ActiveSceneName(), "Menu");
}

}  // namespace
