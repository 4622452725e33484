/*
 * Checks how the main menu starts from stored preferences and how its buttons lead on to the
 * rules, the lobby or the game table. A test writes the preferences and device language first,
 * starts the menu, then taps buttons or raises the online layer's events and looks at the active
 * scene, popups and pictures. The multiplayer button stays hidden until an event says the online
 * layer is up. Analytics are checked through a recording service, which has to be installed before
 * the menu starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "menus/main/MainMenuView.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::EventManagement::GameEvents::CheckIsConnectedEvent;
using Marrowgate::EventManagement::GameEvents::FirebaseInitializedEvent;
using Marrowgate::EventManagement::GameEvents::FirebaseUtilInitializedEvent;
using Marrowgate::EventManagement::GameEvents::MultiplayerClickedEvent;
using Marrowgate::EventManagement::GameEvents::SignInEvent;
using Marrowgate::UI::Views::MainMenuView;
using menutest::EventCounter;

class MainMenuTest : public menutest::MenuFixture {
protected:
    // Gives a readable marker instead of failing on a null pointer, so a mismatch tells a missing
    // or inactive object from an image without a sprite. The object is expected to have an Image.
    [[nodiscard]] std::string SpriteOf(std::string_view object) {
        engine::GameObject* found = test.Find(object);
        if (found == nullptr) {
            return "<inactive>";
        }
        const auto* image = found->GetComponent<engine::ui::Image>();
        return image->GetSprite() == nullptr ? "<none>" : image->GetSprite()->name;
    }
};

// firstTimeStored and multiplayer describe what an earlier run left in the preferences;
// dialogShown and lobbyReopened are what the start should make of it.
struct StartUpCase {
    const char* name;
    bool firstTimeStored;
    int multiplayer;
    bool dialogShown;
    bool lobbyReopened;
};

class MainMenuStartUpTest : public MainMenuTest,
                            public ::testing::WithParamInterface<StartUpCase> {};

// The listeners are attached before StartMenu because the connection question and the reopening of
// the lobby both happen during the start.
TEST_P(MainMenuStartUpTest, FollowsTheStoredState) {
    const StartUpCase& c = GetParam();
    // A first run is told by the missing key, so nothing is written for it. Whatever the case, the
    // key holds 1 once the menu has started.
    if (c.firstTimeStored) {
        preferences->SetInt("FirstTime", 1);
    }
    preferences->SetInt("Multiplayer", c.multiplayer);
    EventCounter<MultiplayerClickedEvent> clicked(test.Runtime());
    EventCounter<CheckIsConnectedEvent> asked(test.Runtime());
    std::vector<std::string> messages;
    test->Get<engine::ui::UiFramework>().AddNavigationListener(
        [&messages](std::string_view message) { messages.emplace_back(message); });

    StartMenu();

    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), c.dialogShown ? 1U : 0U);
    EXPECT_EQ(preferences->GetInt("FirstTime"), 1);
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(clicked.count, c.lobbyReopened ? 1 : 0);
    // Reopening the lobby takes both the click event and one navigation to "Multiplayer", so the
    // two are counted apart.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Multiplayer"), c.lobbyReopened ? 1 : 0);
    // Nobody answers the connection question here, so the button stays hidden, even when the lobby
    // has been reopened.
    EXPECT_EQ(test.Find("MultiplayerButton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Runs, MainMenuStartUpTest,
                         ::testing::Values(StartUpCase{"FirstRun", false, 0, true, false},
                                           StartUpCase{"LaterRun", true, 0, false, false},
                                           StartUpCase{"BackFromOnline", true, 1, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainMenuTest, FirstStartDialogShowsOnceAndIsMarkedBeforeAnyTouch) {
    StartMenu();
    ASSERT_EQ(OpenPopups("PopupFirstTimeDialog"), 1U);
    // Checked before the dialog is answered: the mark is set when the dialog is shown, so leaving
    // the game without a tap would not bring it back.
    EXPECT_TRUE(preferences->HasKey("FirstTime"));
    EXPECT_EQ(Label("Message"),
              "Welcome to Zumbra Royal! Would you like to see a short video on how to play "
              "Zumbra?");
    Tap("CancelButton");
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);

    // Loading the scene again stands for a later visit to the menu, and the half second gives a
    // dialog time to appear if one were coming.
    test.LoadScene("Menu");
    test.StepSeconds(0.5);
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);
}

// The video button opens the link for the device language and leaves the dialog up, so the player
// can still go on to the rules; the tutorial button closes it and shows them.
TEST_F(MainMenuTest, FirstStartDialogButtons) {
    device->language = "Italian";
    StartMenu();
    Tap("VideoTutorialButton");
    EXPECT_EQ(device->openedLinks, std::vector<std::string>{"https://zumbra.example/tutorial/it"});
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 1U);

    Tap("TutorialButton");
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);
    EXPECT_NE(test.Find("RulesScreen"), nullptr);
}

TEST_F(MainMenuTest, MultiplayerWithoutOnlineServicesStaysInTheMenu) {
    EventCounter<MultiplayerClickedEvent> clicked(test.Runtime());
    StartMenuSeen();
    // This event brings up the multiplayer button, which could not be tapped otherwise. No cloud
    // is installed, so the click is announced but the menu stays where it is.
    test->Get<Marrowgate::EventManagement::EventManager>().Raise(FirebaseUtilInitializedEvent());
    Tap("MultiplayerButton");
    EXPECT_EQ(clicked.count, 1);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_NE(test.Find("SinglePlayerButton"), nullptr);
}

TEST_F(MainMenuTest, ButtonPicturesFollowTheDeviceLanguage) {
    // Japanese has no pictures of its own here and falls back to the English ones.
    const std::pair<const char*, const char*> cases[] = {
        {"German", "de"},     {"Spanish", "es"}, {"French", "fr"},   {"Italian", "it"},
        {"Portuguese", "pt"}, {"English", "en"}, {"Japanese", "en"},
    };
    for (const auto& [language, suffix] : cases) {
        SCOPED_TRACE(language);
        device->language = language;
        // The menu is started anew for each language, after the language is set, so that the
        // pictures are chosen again.
        StartMenuSeen();
        EXPECT_EQ(SpriteOf("SinglePlayerButton"), std::string("button_singleplayer_") + suffix);
        // Calls the handler directly to show the multiplayer button; while it is inactive,
        // SpriteOf would give "<inactive>".
        test.Find("MainMenu")->GetComponent<MainMenuView>()->FirebaseUtilInitializedHandler({});
        EXPECT_EQ(SpriteOf("MultiplayerButton"), std::string("button_multiplayer_") + suffix);
    }
}

TEST_F(MainMenuTest, MultiplayerButtonWaitsForTheOnlineLayer) {
    StartMenuSeen();
    EXPECT_EQ(test.Find("MultiplayerButton"), nullptr);

    EventCounter<SignInEvent> signIn(test.Runtime());
    auto& bus = test->Get<Marrowgate::EventManagement::EventManager>();
    // This event does two things at once: it shows the button and asks for a sign-in. Both are
    // checked without stepping a frame, so they must happen within Raise.
    bus.Raise(FirebaseInitializedEvent());
    EXPECT_NE(test.Find("MultiplayerButton"), nullptr);
    EXPECT_EQ(signIn.count, 1);
}

// The answer is raised from inside the handler of the question, so it reaches the menu while the
// menu is still starting. The menu must therefore listen for the answer before it asks, or the
// button would stay hidden.
TEST_F(MainMenuTest, ConnectedOnlineLayerShowsTheMultiplayerButtonDuringStart) {
    // The coordinator's answer to the start-up question, as it gives it once connected.
    struct Coordinator {
        Marrowgate::EventManagement::EventManager* bus;
        void CheckIsConnectedHandler(const CheckIsConnectedEvent&) {
            bus->Raise(FirebaseUtilInitializedEvent());
        }
    } coordinator{&test->Get<Marrowgate::EventManagement::EventManager>()};
    coordinator.bus->AddListener(
        Marrowgate::EventManagement::Listener<&Coordinator::CheckIsConnectedHandler>(&coordinator));
    StartMenuSeen();
    EXPECT_NE(test.Find("MultiplayerButton"), nullptr);
    // The listener points at a local object that ends with this test, while the bus belongs to the
    // fixture and lives longer, so it has to be taken off here with the same handler and object.
    coordinator.bus->RemoveListener(
        Marrowgate::EventManagement::Listener<&Coordinator::CheckIsConnectedHandler>(&coordinator));
}

TEST_F(MainMenuTest, SinglePlayerWithoutSaveLoadsTheTableAtOnce) {
    auto& analytics = InstallCloud();
    preferences->SetInt("Multiplayer", 1);
    StartMenuSeen();
    // Back from an online match the lobby reopens over the main menu.
    Tap("BackButton");
    Tap("SinglePlayerButton");
    EXPECT_EQ(ActiveScene(), "Game");
    // The fallback 5 is neither of the values in use, so a removed key would fail the check
    // instead of passing as 0.
    EXPECT_EQ(preferences->GetInt("Multiplayer", 5), 0);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "Start new singleplayer");
}

// The scene, the save and the analytics event expected after a tap on the button. A null
// analyticsEvent stands for the button that starts no game.
struct DialogCase {
    const char* button;
    const char* scene;
    bool saveKept;
    const char* analyticsEvent;
};

class SinglePlayerDialogTest : public MainMenuTest,
                               public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SinglePlayerDialogTest, NewGameDeletesTheSaveResumeAndCancelKeepIt) {
    const DialogCase& c = GetParam();
    auto& analytics = InstallCloud();
    // The dialog comes up because something is stored under this key; without it the same tap goes
    // straight to the table.
    preferences->SetString("singlePlayer", "{\"saved\":1}");
    StartMenuSeen();
    Tap("SinglePlayerButton");
    ASSERT_EQ(OpenPopups("PopupSinglePlayerDialog"), 1U);
    EXPECT_EQ(ActiveScene(), "Menu");
    // The multiplayer mark is already cleared when the dialog opens, before a choice is made, so
    // cancelling does not bring it back.
    EXPECT_EQ(preferences->GetInt("Multiplayer", 5), 0);
    EXPECT_EQ(Caption("NewGameButton"), "New Game");
    EXPECT_EQ(Caption("ResumeButton"), "Resume");

    Tap(c.button);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(preferences->HasKey("singlePlayer"), c.saveKept);
    // Cancelling logs nothing and closes the popup. The other two buttons load the table, and
    // their event is looked for last in the record.
    if (c.analyticsEvent != nullptr) {
        ASSERT_FALSE(analytics.events.empty());
        EXPECT_EQ(analytics.events.back().name, c.analyticsEvent);
    } else {
        EXPECT_TRUE(analytics.events.empty());
        EXPECT_EQ(OpenPopups("PopupSinglePlayerDialog"), 0U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SinglePlayerDialogTest,
    ::testing::Values(DialogCase{"NewGameButton", "Game", false, "Start new singleplayer"},
                      DialogCase{"ResumeButton", "Game", true, "Resumed singleplayer"},
                      DialogCase{"CancelButton", "Menu", true, nullptr}),
    [](const auto& param) { return std::string(param.param.button); });

// The same tap logs "Start new singleplayer" when the cloud is available. Here its dependencies
// are reported unavailable, so nothing is recorded, yet the game still starts.
TEST_F(MainMenuTest, AnalyticsStaysSilentWhileTheGateIsClosed) {
    auto& analytics = InstallCloud(platform::cloud::DependencyStatus::UnavailableOther);
    StartMenuSeen();
    Tap("SinglePlayerButton");
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_TRUE(analytics.events.empty());
}

}  // namespace
