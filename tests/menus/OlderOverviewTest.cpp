/*
 * Checks the older online overview: the list of games with its buttons, the search panels opened
 * from it, the tap that starts a game, and the periodic refresh. The fixture builds the overview
 * from JSON games, and a recording client logs each request as one string, so tests compare texts
 * instead of talking to a server. Replies are played by calling the controllers' callbacks by
 * hand. Two flags run through the tests: clickable tells whether the list accepts taps, updateable
 * whether it may refresh itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HitBox.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/SoundEvents.h"
#include "menus/older/PanelGlide.h"
#include "menus/olderonline/MultiPlayerMenuSearchPlayer_Controller.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "menus/olderonline/OverviewBoxes.h"
#include "menus/olderonline/RandomPlayerSearch_Controller.h"
#include "platform/video/InputEvent.h"
#include "tests/menus/EventRecorder.h"
#include "tests/menus/OlderLobbyFixture.h"

namespace {

using menutest::EventCounter;
using menutest::FixtureGames;
using menutest::Named;
using platform::Json;
using SfxEvent = Marrowgate::EventManagement::GameEvents::PlaySfxEvent;

class OlderOverviewTest : public menutest::OlderLobbyFixture {
protected:
    // The id is set before any overview is built, and the test that opens a game expects to find
    // it again in the data carried to the game scene.
    void SetUp() override {
        client = &StartWithRecordingClient();
        client->playerPlayFabId = "me";
    }

    void Build(const Json& games) { BuildOverview(games); }
    // The two seconds let the overview finish sliding in. Tests that only look at the built
    // objects use Build and skip the wait.
    void BuildAndShow(const Json& games) {
        Build(games);
        test.StepSeconds(2.0);
    }

    [[nodiscard]] bool HitBoxOn(const engine::GameObject& box) {
        return box.GetComponent<engine::HitBox>()->Enabled();
    }
    // How many of the random panel's parts draw (pictures, button images, texts).
    [[nodiscard]] int RandomPanelPartsShown() {
        int shown = 0;
        for (const char* name :
             {"RandomMenuGrey", "RandomMenuBackground", "RandomMenuLoading",
              "RandomMenuNoPlayerSearchingText", "RandomMenuFoundPlayerText",
              "RandomMenuFoundPlayerName", "RandomMenuCancelButton", "RandomMenuContinueButton"}) {
            const engine::GameObject* part = test.Find(name);
            const auto* picture = part->GetComponent<engine::SpriteRenderer>();
            const auto* image = part->GetComponent<engine::ui::Image>();
            const auto* label = part->GetComponent<engine::ui::Label>();
            shown += (picture != nullptr && picture->Enabled()) ||
                             (image != nullptr && image->Enabled()) ||
                             (label != nullptr && label->Enabled())
                         ? 1
                         : 0;
        }
        return shown;
    }

    // Points at the client that StartWithRecordingClient returns by reference; the test class does
    // not own it and must not delete it.
    menutest::RecordingOlderClient* client = nullptr;
};

TEST_F(OlderOverviewTest, WithoutGamesTheListHoldsTheButtonsAndTheTitle) {
    Build(Json::array());
    MultiPlayerMenu_Controller& overview = Overview();
    EXPECT_TRUE(overview.gameRows.empty());
    EXPECT_TRUE(overview.playerSearchButton && overview.randomPlayerSearchButton &&
                overview.facebookPlayerSearchButton && overview.matchesTitle);
    const float r = overview.RowHeight();
    EXPECT_NEAR(r, 0.09f * overview.H(), 1e-5);
    // The 4 stands for the three buttons and the title, each one row high. With the five fixture
    // games the same formula is used with 9.
    EXPECT_NEAR(overview.content->SizeDelta().y, 4.0f * r / 0.0205f + 75.0f, 1e-3);
    EXPECT_EQ(overview.headerName->Text(), "Multiplayer | Ana");
    // The last word tells the first load from a later refresh, which sends the same request ending
    // in "refresh".
    EXPECT_EQ(client->calls.back(), "GetDisplayNamesForOverview [] [] [] loading");
}

TEST_F(OlderOverviewTest, RowsComeOpenWaitingFinishedWithTheirArrowsAndIcons) {
    BuildAndShow(FixtureGames());
    MultiPlayerMenu_Controller& overview = Overview();
    ASSERT_EQ(overview.gameRows.size(), 5u);
    struct Expected {
        const char* name;
        std::size_t children;
        const engine::Sprite* arrow;
        const char* score;
        const char* enemyId;
    };
    // The finished games have an enemy id that differs from the shown name, so mixing up the two
    // fields would fail here. The player's own score comes first: "12 : 9" is a win and "3 : 11" a
    // loss.
    const Expected expected[] = {{"o0", 5, overview.openArrow, "2 : 0", "o0"},
                                 {"o1", 5, overview.openArrow, "0 : 5", "o1"},
                                 {"w0", 6, overview.waitingArrow, "1 : 1", "w0"},
                                 {"f0", 6, overview.wonArrow, "12 : 9", "x1"},
                                 {"f1", 6, overview.lostArrow, "3 : 11", "x2"}};
    float above = Box(overview.matchesTitle).Transform().Position().y;
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject& row = *overview.gameRows[k];
        // The order of the children is fixed, and other code here relies on it: 0 is the box with
        // the game controller, 1 the arrow, 2 the score, 3 the caption, 4 the name. Finished rows
        // have their result icon at 5, while open rows stop at 4.
        EXPECT_EQ(row.ChildCount(), expected[k].children);
        EXPECT_EQ(row.Child(1)->GetComponent<engine::SpriteRenderer>()->GetSprite(),
                  expected[k].arrow);
        EXPECT_EQ(row.Child(2)->GetComponent<engine::ui::Label>()->Text(), expected[k].score);
        EXPECT_EQ(row.Child(3)->GetComponent<engine::ui::Label>()->Text(), "POINTS");
        EXPECT_EQ(row.Child(4)->GetComponent<engine::ui::Label>()->Text(), expected[k].name);
        auto* game = row.Child(0)->GetComponent<MultiPlayerOpenGame_Controller>();
        EXPECT_EQ(game->enemyPlayFabId, expected[k].enemyId);
        EXPECT_EQ(game->playerDisplayName, "Ana");
        const float y = row.Child(0)->Transform().Position().y;
        // Each box is measured against the one before it, starting from the title, so a gap or an
        // overlap anywhere in the list shows up at its own index.
        EXPECT_NEAR(above - y, overview.RowHeight(), 1e-4);
        above = y;
    }
    EXPECT_EQ(overview.gameRows[3]->Child(5)->GetComponent<engine::SpriteRenderer>()->GetSprite(),
              overview.wonIcon);
    EXPECT_EQ(overview.gameRows[4]->Child(5)->GetComponent<engine::SpriteRenderer>()->GetSprite(),
              overview.lostIcon);
    EXPECT_NEAR(overview.content->SizeDelta().y, 9.0f * overview.RowHeight() / 0.0205f + 75.0f,
                1e-3);
}

// The panels are drawn only while shown (a wide window would show them parked beside the menu),
// and every box of the list lines up with the background, the first just under the header.
TEST_F(OlderOverviewTest, ShownPanelsDrawAndTheListLinesUpWithTheBackground) {
    EXPECT_FALSE(PictureOn("MultiPlayerMenuBackground"));
    BuildAndShow(FixtureGames());
    MultiPlayerMenu_Controller& overview = Overview();
    for (const char* part :
         {"MultiPlayerMenuBackground", "MultiPlayerMenuHeader", "MultiPlayerMenuX"}) {
        EXPECT_TRUE(PictureOn(part)) << part;
    }
    const float xBg = overview.background->Owner().Transform().Position().x;
    const engine::SpriteRenderer& top = *overview.header;
    // The lower edge of the header: its centre less half its height.
    const float edge =
        top.Owner().Transform().Position().y - Marrowgate::UI::WorldHeight(&top) / 2.0f;
    // The order has to be the order down the screen, since the loop below expects each box exactly
    // one row under its predecessor.
    std::vector<MultiPlayerMenu_Controller::Object> containers = {
        overview.playerSearchButton, overview.randomPlayerSearchButton,
        overview.facebookPlayerSearchButton, overview.matchesTitle};
    containers.insert(containers.end(), overview.gameRows.begin(), overview.gameRows.end());
    // Starts half a row above the edge so that the first box passes the same check as the others.
    // With an edge at 4 and rows 1 high, this gives 4.5, and the first centre is expected at 3.5,
    // its top touching the header.
    float above = edge + overview.RowHeight() / 2.0f;
    for (std::size_t k = 0; k < containers.size(); ++k) {
        SCOPED_TRACE(k);
        const engine::Vector3 at = Box(containers[k]).Transform().Position();
        EXPECT_NEAR(at.x, xBg, 1e-4);
        EXPECT_NEAR(above - at.y, overview.RowHeight(), 1e-4);
        above = at.y;
    }
    EXPECT_NEAR(test.Find("MultiPlayerMenuX")->Transform().Position().y,
                top.Owner().Transform().Position().y, 1e-4);

    auto& search =
        *Box(overview.playerSearchButton).GetComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.show(true);
    test.StepSeconds(1.0);
    EXPECT_TRUE(PictureOn("SearchPlayerMenuBackground"));
    // The search button fits in the input bar, at its right end.
    const float bar = Marrowgate::UI::WorldHeight(
        test.Find("SearchInputBackground")->GetComponent<engine::SpriteRenderer>());
    const float button =
        Marrowgate::UI::WorldHeight(overview.searchButton->GetComponent<engine::SpriteRenderer>());
    EXPECT_GT(button, 0.25f * bar);
    EXPECT_LT(button, bar);
    const float buttonX = overview.searchButton->Transform().Position().x;
    EXPECT_GT(buttonX, xBg);
    // Twice the background's centre is its right edge when its left edge lies at x = 0, so the
    // button has to sit in the right half.
    EXPECT_LT(buttonX, 2.0f * xBg);
    search.searchForPlayer(false);  // empty: "no player found"
    search.StartRoutine(search.hide());
    test.StepSeconds(1.0);
    EXPECT_FALSE(PictureOn("SearchPlayerMenuBackground"));
    EXPECT_FALSE(PictureOn("NoPlayerFound"));
    search.show(true);
    // Hiding the panel only stops the drawing; the outcome of the last search is kept and comes
    // back with the panel.
    EXPECT_TRUE(PictureOn("NoPlayerFound"));  // as it was left

    search.StartRoutine(search.hide());
    test.StepSeconds(1.0);
    overview.StartRoutine(overview.close());
    test.StepSeconds(1.5);
    EXPECT_FALSE(PictureOn("MultiPlayerMenuBackground"));
}

TEST_F(OlderOverviewTest, MistypedRowsAreLeftOut) {
    Build(Json::array());
    // The names and ids are JSON texts inside JSON strings, so they are decoded twice. The third
    // name arrives as a quoted text with escaped quotes and ends as Zoë "Z"; its id ends as c\d
    // with a single backslash. The first row fails on a number in place of the name, the second on
    // a score given as a string.
    Json rows = Json::array({{{"opponentDisplayName", 7},
                              {"playerTotalScore", 1},
                              {"opponentTotalScore", 2},
                              {"opponentPlayFabId", "\"a\""}},
                             {{"opponentDisplayName", "\"b\""},
                              {"playerTotalScore", "1"},
                              {"opponentTotalScore", 2},
                              {"opponentPlayFabId", "\"b\""}},
                             {{"opponentDisplayName", "\"Zoë \\\"Z\\\"\""},
                              {"playerTotalScore", 1},
                              {"opponentTotalScore", 2},
                              {"opponentPlayFabId", "\"c\\\\d\""},
                              {"game", Json::object()}}});
    Overview().setOpenGames(rows);
    ASSERT_EQ(Overview().gameRows.size(), 1u);
    auto* game = Overview().gameRows[0]->Child(0)->GetComponent<MultiPlayerOpenGame_Controller>();
    EXPECT_EQ(game->opponentDisplayName, "Zoë \"Z\"");
    EXPECT_EQ(game->enemyPlayFabId, "c\\d");
    // Dropping a row is not silent: the log has to mention it.
    EXPECT_TRUE(test.LogContains("mistyped"));
}

TEST_F(OlderOverviewTest, ATapOpensTheGameALockedOrScrolledRowDoesNot) {
    BuildAndShow(FixtureGames());
    MultiPlayerMenu_Controller& overview = Overview();
    ASSERT_NEAR(test.Find("MultiPlayerMenu")->Transform().Position().y, 0.0f, 1e-6);
    EXPECT_TRUE(overview.updateable);
    // Passing true locks the list and false unlocks it, the reverse of what the name suggests. The
    // hit box going off on the next line shows it.
    overview.enableButtons(true);
    EXPECT_FALSE(HitBoxOn(Box(overview.gameRows[0])));
    ASSERT_TRUE(test.Tap("GameBackground"));  // reaches nothing
    test.Step(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");

    overview.enableButtons(false);
    engine::GameObject& scrolled = *overview.content->Owner().Parent();
    // The list is moved by 40 and back between press and release, with a step after each move so
    // that the movement is seen. The row ends where it started, so comparing only the first and
    // last positions would take this for a tap.
    ASSERT_TRUE(test.Press("GameBackground"));
    overview.content->Owner().Transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    test.Step();
    static_cast<void>(scrolled);
    overview.content->Owner().Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    test.Step();
    ASSERT_TRUE(test.Release("GameBackground"));
    test.Step();
    EXPECT_EQ(ActiveScene(), "MainMenu");

    // The same box without any movement in between does open the game, which shows that the scroll
    // alone stopped the attempt above.
    ASSERT_TRUE(test.Tap("GameBackground"));
    test.Step(2);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_FALSE(Carrier().singlePlayer);
    EXPECT_EQ(Carrier().enemyName, "o0");
    EXPECT_EQ(Carrier().playerName, "Ana");
    EXPECT_EQ(Carrier().enemyPlayFabId, "o0");
    EXPECT_EQ(Carrier().playerPlayFabId, "me");
    // This has to be a fatal assertion, because the next line dereferences the optional.
    ASSERT_TRUE(Carrier().game.has_value());
    EXPECT_EQ((*Carrier().game)["opponent"], "o0");
}

// The hit box is sized in the box's own units while the heights are measured in world units, so
// the expected values are divided by the vertical scale. The second pass at a quarter of the scale
// would expose a missing division. Nothing is stepped inside the loop, so the results come from
// the direct calls to Clip.
TEST_F(OlderOverviewTest, BoxesUnderTheHeaderAreClipped) {
    Build(FixtureGames());
    MultiPlayerMenu_Controller& overview = Overview();
    engine::GameObject& box = Box(overview.gameRows[0]);
    const engine::SpriteRenderer& top = *overview.header;
    const float edge =
        top.Owner().Transform().Position().y - Marrowgate::UI::WorldHeight(&top) / 2.0f;
    auto* hitBox = box.GetComponent<engine::HitBox>();
    auto* clip = box.GetComponent<MultiPlayerOpenGame_Controller>();
    for (float yScale : {1.0f, 0.25f}) {
        SCOPED_TRACE(yScale);
        const engine::Vector3 scale = box.Transform().LocalScale();
        box.Transform().SetLocalScale({scale.x, scale.y * yScale, 1.0f});
        const float h = Marrowgate::UI::WorldHeight(box.GetComponent<engine::SpriteRenderer>());
        const float sy = box.Transform().LocalScale().y;
        const engine::Vector3 at = box.Transform().Position();

        // With its centre a full height under the edge, the top of the box is still half a height
        // clear of the header.
        box.Transform().SetPosition({at.x, edge - h, 0.0f});
        overview.enableButtons(true);
        clip->Clip();
        EXPECT_TRUE(box.GetComponent<engine::SpriteRenderer>()->Enabled());
        EXPECT_FALSE(hitBox->Enabled());  // wholly visible: the lock holds
        EXPECT_NEAR(hitBox->Size().y, h / sy, 1e-3);

        box.Transform().SetPosition({at.x, edge, 0.0f});  // lower half visible
        clip->Clip();
        // A partly covered box gets its hit box switched on even though the list is still locked,
        // unlike the wholly visible one above.
        EXPECT_TRUE(hitBox->Enabled());
        const float v = (h / 2.0f) / sy;
        EXPECT_NEAR(hitBox->Size().y, v, 1e-3);
        // The hit box shrinks to the visible part and moves down to its middle. With h = 2 and sy
        // = 0.5 the box is 4 high in its own units and reaches from -2 to 2. The visible part is v
        // = 2, from -2 to 0, and the offset is 1 - 2 = -1.
        EXPECT_NEAR(hitBox->Offset().y, v / 2.0f - h / (2.0f * sy), 1e-3);

        // Now the bottom of the box is half a height above the edge, so nothing of it may be drawn
        // or tapped. The name label is checked as well, because clipping has to reach the row's
        // other children and not just the box.
        box.Transform().SetPosition({at.x, edge + h, 0.0f});
        clip->Clip();
        EXPECT_FALSE(hitBox->Enabled());
        EXPECT_FALSE(box.GetComponent<engine::SpriteRenderer>()->Enabled());
        EXPECT_FALSE(overview.gameRows[0]->Child(4)->GetComponent<engine::ui::Label>()->Enabled());
        // Position, scale and lock are put back so that the second pass starts from the built
        // state.
        box.Transform().SetPosition(at);
        box.Transform().SetLocalScale(scale);
        overview.enableButtons(false);
    }
}

TEST_F(OlderOverviewTest, CloseGivesTheMenuItsButtonsBackAndForgetsTheGames) {
    BuildAndShow(FixtureGames());
    EventCounter<SfxEvent> clicks(test.Runtime());
    Overview().StartRoutine(Overview().close());
    test.StepSeconds(1.5);
    // Closing by routine plays no click sound.
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(MainButtonsInteractable(), 4);
    EXPECT_FALSE(client->games.has_value());
    EXPECT_TRUE(Overview().gameRows.empty());
    EXPECT_FALSE(Overview().updateable);
    EXPECT_NEAR(test.Find("MultiPlayerMenu")->Transform().Position().y, -Overview().H(), 1e-5);
    // The rows have already left gameRows; one more frame is given for their objects to go before
    // the lookup by name.
    test.Step();
    EXPECT_EQ(test.Find("GameBackground"), nullptr);
}

TEST_F(OlderOverviewTest, TheRefreshAsksEverySixSecondsWhileUpdateable) {
    BuildAndShow(Json::array());
    client->calls.clear();
    test.StepSeconds(3.1);
    // The log was cleared after the two seconds of showing, so exactly one request falls into the
    // next 3.1 s.
    ASSERT_EQ(client->calls, (std::vector<std::string>{"updateGames 00"}));
    Overview().updateGamesCallback(true);
    EXPECT_EQ(client->calls.back(), "GetDisplayNamesForOverview [] [] [] refresh");
    // Plays the reply to the refresh. From here 5.9 s pass without a new request, the flag is
    // dropped just before the sixth second, and the last 0.2 s carry the clock past it. The count
    // stays at the two calls already made.
    Overview().StartRoutine(
        Overview().getDisplaynamesForOverviewCallback(Json::array(), Json::array(), Json::array()));
    test.StepSeconds(5.9);
    EXPECT_EQ(client->calls.size(), 2u);
    Overview().updateable = false;
    test.StepSeconds(0.2);
    EXPECT_EQ(client->calls.size(), 2u);
}

TEST_F(OlderOverviewTest, SearchAsksOnceForANameAndNeverForAnEmptyOne) {
    BuildAndShow(Json::array());
    auto& search =
        *Box(Overview().playerSearchButton).GetComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.show(true);
    // Showing the panel twice must not make one entered name search twice; the count of one
    // further down covers this.
    search.show(true);
    test.StepSeconds(1.0);
    search.searchForPlayer(false);
    EXPECT_TRUE(PictureOn("NoPlayerFound"));
    // The emptiness test comes first because back() on an empty vector is undefined. A result of
    // rfind other than 0 means that the last call does not begin with "check".
    EXPECT_TRUE(client->calls.empty() || client->calls.back().rfind("check", 0) != 0);

    Overview().inputField->SetText("Bea");
    // Leaving the field is enough to start the search; searchForPlayer is not called for this
    // name.
    Overview().inputField->DeactivateInputField();
    int searches = 0;
    for (const auto& call : client->calls) {
        searches += call == "checkIfSearchedPlayerExists Bea" ? 1 : 0;
    }
    EXPECT_EQ(searches, 1);
    search.showPlayerFound("Bea");
    // Stops the test here if the result is missing, since the next line uses the pointer directly.
    ASSERT_NE(test.Find("SearchResultsText"), nullptr);
    EXPECT_EQ(test.Find("SearchResultsText")->GetComponent<engine::ui::Label>()->Text(), "Bea");
    EventCounter<SfxEvent> clicks(test.Runtime());
    ASSERT_TRUE(test.Tap("SearchResultsStartGameIcon"));
    // A single tap on the start icon raises two sound events, so 2 is the expected count and not a
    // sign of two taps.
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(client->calls.back(), "startNewGame Bea");
}

TEST_F(OlderOverviewTest, TheKeyboardSearchesOnlyOnPhonesAndNotWhenCancelled) {
    using Kind = platform::TextInputEvent::Kind;
    struct Case {
        platform::PlatformKind device;
        Kind end;
        bool searches;
    };
    const Case cases[] = {{platform::PlatformKind::Desktop, Kind::Submit, false},
                          {platform::PlatformKind::IPhone, Kind::Submit, true},
                          {platform::PlatformKind::Android, Kind::Submit, true},
                          {platform::PlatformKind::IPhone, Kind::Cancel, false},
                          {platform::PlatformKind::Android, Kind::Cancel, false}};
    BuildAndShow(Json::array());
    auto& search =
        *Box(Overview().playerSearchButton).GetComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.show(true);
    test.StepSeconds(1.0);
    engine::ui::InputField& field = *Overview().inputField;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::PlatformKindName(c.device)) +
                     (c.end == Kind::Cancel ? " cancel" : " submit"));
        // The device kind changes after the panel has been shown, so it has to be read when the
        // input ends and not remembered from the setup.
        device->kind = c.device;
        client->calls.clear();
        field.SetText("Bea");
        field.ActivateInputField();
        ASSERT_TRUE(field.IsFocused());
        field.HandleText({c.end, ""});
        // The whole log is compared, so an unrelated request would fail the case too.
        EXPECT_EQ(client->calls, c.searches
                                     ? std::vector<std::string>{"checkIfSearchedPlayerExists Bea"}
                                     : std::vector<std::string>{});
        // Ends each case as an answered search without a match, so the next one does not begin
        // with a search still waiting.
        search.showNoPlayerFound();
    }
    // The search button searches on every kind of device.
    device->kind = platform::PlatformKind::Desktop;
    client->calls.clear();
    search.searchForPlayer(false);
    EXPECT_EQ(client->calls, std::vector<std::string>{"checkIfSearchedPlayerExists Bea"});
}

TEST_F(OlderOverviewTest, TheBackArrowUnlocksWithoutRefreshing) {
    BuildAndShow(Json::array());
    auto& search =
        *Box(Overview().playerSearchButton).GetComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.show(true);
    // Cleared by hand before hiding, so that the last check can tell whether hide() turns
    // refreshing on again. It must only restore clickable.
    Overview().updateable = false;
    test.StepSeconds(1.0);
    EXPECT_FALSE(Overview().clickable);
    search.StartRoutine(search.hide());
    test.StepSeconds(1.0);
    EXPECT_TRUE(Overview().clickable);
    EXPECT_FALSE(Overview().updateable);
}

TEST_F(OlderOverviewTest, ACancelledRandomSearchUnlocksAQuarterSecondLater) {
    BuildAndShow(Json::array());
    auto& random =
        *Box(Overview().randomPlayerSearchButton).GetComponent<RandomPlayerSearch_Controller>();
    ASSERT_TRUE(test.Tap("RandomPlayerSearchButtonBackground"));
    // The lock takes hold with the tap itself, before any time passes, while the request to the
    // client is looked for after 1.6 s.
    EXPECT_FALSE(Overview().clickable);
    test.StepSeconds(1.6);
    EXPECT_EQ(client->calls.back(), "searchForRandomPlayer 0");
    // Both outcomes are shown together, which would not fit a real search, so that all eight parts
    // draw and the cancel has everything to hide.
    random.showRandomPlayerFound(true, "Bea");
    random.showNoPlayerSearching(true);
    EXPECT_EQ(RandomPanelPartsShown(), 8);
    random.onCancel();
    // No step lies between the cancel and this check: the panel disappears at once and only the
    // unlocking is delayed. The checks at 0.2 s and 0.3 s enclose that delay.
    EXPECT_EQ(RandomPanelPartsShown(), 0);
    EXPECT_EQ(client->calls.back(), "cancelRandomSearch");
    EXPECT_FALSE(random.inSearch);
    test.StepSeconds(0.2);
    EXPECT_FALSE(Overview().clickable);
    test.StepSeconds(0.1);
    EXPECT_TRUE(Overview().clickable);
}

TEST_F(OlderOverviewTest, TheInvitationNamesThePlayerWithoutTheHeadersPrefix) {
    BuildAndShow(Json::array());
    auto& invite = *Box(Overview().facebookPlayerSearchButton).GetComponent<Facebook_Controller>();
    invite.ShareLink();
    ASSERT_EQ(device->shared.size(), 1u);
    EXPECT_EQ(device->shared[0].first, "Zumbra Royal");
    // The header reads "Multiplayer | Ana", so text taken straight from it would contain the name
    // but also the prefix. Both checks are needed to show that only the name is used.
    EXPECT_NE(device->shared[0].second.find("Ana"), std::string::npos);
    EXPECT_EQ(device->shared[0].second.find("Multiplayer |"), std::string::npos);
}

}  // namespace
