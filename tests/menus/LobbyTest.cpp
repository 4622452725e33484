/*
 * Drives the online lobby from outside, as a player and the server would: a test opens it from the
 * main menu, taps buttons or raises events on the event bus, then reads back labels, list rows,
 * popups and stored preferences. Counters and recorders listen on the same bus, so they are set up
 * before the action whose events they should catch. Preferences carry state between the test and
 * the menus, such as the player's id and the match being joined. The countdown tests run once for
 * the search popup and once for the create popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/events/PopupEvents.h"
#include "menus/lobby/LeaderboardView.h"
#include "tests/menus/EventRecorder.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::Domain::MatchRequests;
using Marrowgate::Enums::CurrentMultiplayerGameType;
using Marrowgate::Enums::MultiplayerGameType;
using namespace Marrowgate::EventManagement::GameEvents;
using menutest::EventCounter;
using menutest::EventRecorder;

class LobbyTest : public menutest::MenuFixture {
protected:
    void OpenLobby() {
        StartMenuSeen();
        test->Get<engine::ui::UiFramework>().Navigate("Multiplayer");
        test.Step();
    }
    // The frame stepped after the event lets the views settle, so a test can check right after the
    // call.
    void RaiseEvent(const Marrowgate::EventManagement::GameEvent& event) {
        test->Get<Marrowgate::EventManagement::EventManager>().Raise(event);
        test.Step();
    }
    // The names shown in the match list, in row order.
    std::vector<std::string> ListedNames(const char* list) {
        std::vector<std::string> names;
        engine::GameObject* content = test.Find(list)->FindChild("Content");
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->Child(i);
            // Rows that are hidden or marked for destruction can still be children of the content,
            // so they are skipped. Without this, names of an earlier answer could be counted with
            // the new ones.
            if (row->ActiveSelf() && !row->DestroyRequested()) {
                names.push_back(row->FindChild("Name")->GetComponent<engine::ui::Label>()->Text());
            }
        }
        return names;
    }
};

TEST_F(LobbyTest, StartShowsTheNameAndCaptionsAndAsksForTheListOneIntervalLater) {
    preferences->SetString("PlayerName", "Ana");
    // Counts from before the lobby opens, so a request sent at opening would show up as a count
    // above 0.
    EventCounter<GetMatchListEvent> asked(test.Runtime());
    OpenLobby();
    EXPECT_EQ(Label("Title"), "Multiplayer | Ana");
    EXPECT_EQ(Caption("RandomOpponentButton"), "Random Opponent");
    EXPECT_EQ(Caption("LeaderboardButton"), "Leaderboard");
    EXPECT_EQ(asked.count, 0);
    // The interval is about 5 seconds: nothing by 4.8, one request by 5.2 and a second by 10.3.
    test.StepSeconds(4.8);
    EXPECT_EQ(asked.count, 0);
    test.StepSeconds(0.4);
    EXPECT_EQ(asked.count, 1);
    test.StepSeconds(5.1);
    EXPECT_EQ(asked.count, 2);

    RaiseEvent(SetPlayerNameEvent("Bea", "ES"));
    EXPECT_EQ(Label("Title"), "Multiplayer | Bea");
}

TEST_F(LobbyTest, EachAnswerReplacesTheListWithoutThePlayersOwnMatch) {
    preferences->SetString("PlayerId", "me");
    OpenLobby();
    // The match m2 is left out because its player id equals the stored "me". The line break goes
    // before the name is cut to 24 characters: cutting first would leave "Linebreak and a very
    // lo", one letter short of what is expected.
    RaiseEvent(MatchListEvent({{"m1", "p1", "Ana", "ES"},
                               {"m2", "me", "Myself", "DE"},
                               {"m3", "p3", "Line\nbreak and a very long name indeed", "XX"},
                               {"m4", "p4", "Cleo", "FR"}}));
    EXPECT_EQ(ListedNames("MatchList"),
              (std::vector<std::string>{"Ana", "Linebreak and a very lon", "Cleo"}));
    // Children are indexed directly here, without the filter of ListedNames. With m2 left out,
    // child 1 is m3, whose country "XX" has no flag to show, so its image is off.
    engine::GameObject* rows = test.Find("MatchList")->FindChild("Content");
    EXPECT_TRUE(rows->Child(0)->FindChild("Flag")->GetComponent<engine::ui::Image>()->Enabled());
    EXPECT_FALSE(rows->Child(1)->FindChild("Flag")->GetComponent<engine::ui::Image>()->Enabled());

    // An empty answer is an answer too: it clears the rows instead of leaving the last ones
    // standing.
    RaiseEvent(MatchListEvent({}));
    EXPECT_TRUE(ListedNames("MatchList").empty());
}

TEST_F(LobbyTest, JoiningARowWritesTheMatchBeforeTheJoinGoesOut) {
    OpenLobby();
    RaiseEvent(MatchListEvent({{"m7", "p1", "Ana", "ES"}}));
    EventRecorder<StartMatchEvent> joins(test.Runtime());
    // The probe takes the stored id for the recorded event, so the test sees what a listener would
    // find then. Reading the preference after the tap would not show which came first.
    joins.probe = [this] { return preferences->GetString("GameId", ""); };
    Tap("MatchRow");
    ASSERT_EQ(joins.events.size(), 1U);
    EXPECT_EQ(joins.events[0].MatchID, "m7");
    EXPECT_EQ(joins.probed[0], "m7");
}

TEST_F(LobbyTest, ButtonsSetTheMatchKindFirst) {
    OpenLobby();
    EventRecorder<SearchRandomOpponentEvent> searches(test.Runtime());
    // The match kind is turned into text because probes give strings, hence the expected "1". For
    // the create button below, the kind is checked after the tap, not at the moment of its event.
    searches.probe = [this] {
        return std::to_string(static_cast<int>(CurrentMultiplayerGameType::Get(test.Runtime())));
    };
    Tap("RandomOpponentButton");
    EXPECT_EQ(searches.probed, std::vector<std::string>{"1"});
    EventCounter<CreateMatchEvent> creates(test.Runtime());
    Tap("CreateMatchButton");
    EXPECT_EQ(creates.count, 1);
    EXPECT_EQ(CurrentMultiplayerGameType::Get(test.Runtime()), MultiplayerGameType::CreateMatch);
}

TEST_F(LobbyTest, SignInAndSignOutSwitchTheButtonsAtOnce) {
    OpenLobby();
    EXPECT_NE(test.Find("SignInButton"), nullptr);
    EXPECT_EQ(test.Find("SignOutButton"), nullptr);
    RaiseEvent(SignedInUserEvent("Ana"));
    EXPECT_EQ(test.Find("SignInButton"), nullptr);
    Tap("SignOutButton");
    EXPECT_EQ(OpenPopups("PopupSignOut"), 1U);
    // Stored with the popup already open, so its absence at the end can be put down to the confirm
    // button.
    preferences->SetString("Email", "ana@example.com");
    Tap("SignOutConfirmButton");
    EXPECT_EQ(OpenPopups("PopupSignOut"), 0U);
    EXPECT_NE(test.Find("SignInButton"), nullptr);
    EXPECT_FALSE(preferences->HasKey("Email"));
}

struct CountdownCase {
    const char* name;
    const char* popup;
    const char* cancelAnalytics;
};

class CountdownTest : public LobbyTest, public ::testing::WithParamInterface<CountdownCase> {};

// Collects each new text of the countdown until the popup closes by itself, then checks which
// cancel went out. The match kind is set to RandomOpponent first, so finding None at the end shows
// that the cancel reset it.
TEST_P(CountdownTest, CountsFrom31To1AndCancelsOnce) {
    menutest::RecordingAnalytics& analytics = InstallCloud();
    OpenLobby();
    CurrentMultiplayerGameType::Set(test.Runtime(), MultiplayerGameType::RandomOpponent);
    EventCounter<Marrowgate::EventManagement::CancelGameEvent> searchCancels(test.Runtime());
    EventCounter<CancelMatchEvent> matchCancels(test.Runtime());
    EventCounter<GetMatchListEvent> listAsked(test.Runtime());
    RaiseEvent(Marrowgate::EventManagement::ShowPopupOutOfQueueEvent(GetParam().popup));
    std::vector<std::string> shown;
    // The frame limit ends the loop if the popup never closes. The label is read before the step,
    // while the popup is known to be open, since the step may close it.
    for (int frame = 0; frame < 40 * 60 && OpenPopups(GetParam().popup) > 0; ++frame) {
        const std::string text = Label("Countdown");
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
        test.Step();
    }
    ASSERT_GE(shown.size(), 2U);
    EXPECT_EQ(shown.front(), "Ends after 31 seconds");
    EXPECT_EQ(shown.back(), "Ends after 1 seconds");
    EXPECT_NEAR(test->Time().GameTime(), 30.5 + 0.5, 1.0);
    // The two popups end differently: the search raises CancelGameEvent and logs one "Multiplayer"
    // analytics event, while the created match raises CancelMatchEvent, asks for the match list
    // again and logs none under that name.
    const bool search = std::string(GetParam().popup) == "PopupSearchingPlayer";
    EXPECT_EQ(searchCancels.count, search ? 1 : 0);
    EXPECT_EQ(matchCancels.count, search ? 0 : 1);
    EXPECT_GE(listAsked.count, search ? 0 : 1);
    EXPECT_EQ(CurrentMultiplayerGameType::Get(test.Runtime()), MultiplayerGameType::None);
    const auto cancelEvents = std::count_if(
        analytics.events.begin(), analytics.events.end(),
        [](const platform::cloud::AnalyticsEvent& e) { return e.name == "Multiplayer"; });
    EXPECT_EQ(cancelEvents, search ? 1 : 0);
}

TEST_P(CountdownTest, ATapAndTheEndOfTheCountdownCancelOnlyOnce) {
    OpenLobby();
    EventCounter<Marrowgate::EventManagement::CancelGameEvent> searchCancels(test.Runtime());
    EventCounter<CancelMatchEvent> matchCancels(test.Runtime());
    RaiseEvent(Marrowgate::EventManagement::ShowPopupOutOfQueueEvent(GetParam().popup));
    test.StepSeconds(0.5);
    ASSERT_TRUE(test.Tap("CancelButton"));
    // The first tap may already have removed the button, so the result of the second does not
    // matter. The 40 seconds then run past the 31 of the countdown, giving it the chance to cancel
    // again.
    static_cast<void>(test.Tap("CancelButton"));
    test.StepSeconds(40.0);
    EXPECT_EQ(searchCancels.count + matchCancels.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Popups, CountdownTest,
                         ::testing::Values(CountdownCase{"Search", "PopupSearchingPlayer", ""},
                                           CountdownCase{"Create", "PopupCreateMatch", ""}),
                         [](const auto& param) { return std::string(param.param.name); });

// One character that is not a digit makes the whole text count as 0: "3a" is not read as 3, and a
// sign or a leading space is refused as well.
TEST(LeaderboardView, WinCountsReadAsDecimalDigitsOnly) {
    const std::pair<const char*, int> cases[] = {{"", 0},   {"7", 7},  {"12", 12}, {"x", 0},
                                                 {"3a", 0}, {"-2", 0}, {" 4", 0}};
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LeaderboardView::WinCountOf(text), count);
    }
}

TEST_F(LobbyTest, LeaderboardShowsMostWinsFirstAndEachPlayerOnce) {
    OpenLobby();
    Tap("LeaderboardButton");
    EXPECT_EQ(test.Find("LeaderboardScreen")
                  ->FindChild("Panel/Header/Title")
                  ->GetComponent<engine::ui::Label>()
                  ->Text(),
              "Leaderboard");
    // B is sent twice, with 7 and then 9 wins, and the first entry stands: the row shows 7 and the
    // flag DE. B and C tie at 7 and keep the order they were sent in.
    RaiseEvent(LeaderboardPlayersEvent({"A", "B", "C", "D", "B"}, {"3", "7", "7", "1", "9"},
                                       {"ES", "DE", "XX", "FR", "IT"}));
    EXPECT_EQ(ListedNames("LeaderboardList"), (std::vector<std::string>{"B", "C", "A", "D"}));
    engine::GameObject* rows = test.Find("LeaderboardList")->FindChild("Content");
    EXPECT_EQ(rows->Child(0)->FindChild("Wins")->GetComponent<engine::ui::Label>()->Text(), "7");
    EXPECT_EQ(
        rows->Child(0)->FindChild("Flag")->GetComponent<engine::ui::Image>()->GetSprite()->name,
        "DE");
    EXPECT_FALSE(rows->Child(1)->FindChild("Flag")->GetComponent<engine::ui::Image>()->Enabled());

    // Unlike the match list, a further answer adds to the players already shown: E with 2 wins
    // goes between A with 3 and D with 1.
    RaiseEvent(LeaderboardPlayersEvent({"E"}, {"2"}, {""}));
    EXPECT_EQ(ListedNames("LeaderboardList"), (std::vector<std::string>{"B", "C", "A", "E", "D"}));
}

}  // namespace
