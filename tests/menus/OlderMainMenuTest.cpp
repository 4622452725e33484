/*
 * Runs the older main menu headlessly and checks its dialogs, its layout arithmetic and the rule
 * that the main buttons stay off while a dialog is open or moving. Stored keys decide what a start
 * shows, so tests write them before the scene loads. A carrier object outlives scene loads and
 * marks a later visit; a test that needs a second fresh run destroys it first. Slides are stepped
 * frame by frame with chosen frame lengths, and results are read from buttons, pictures, positions
 * and stored keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/sound/Audio_Controller.h"
#include "foundation/texts/StaticTexts.h"
#include "foundation/ui/OlderLayout.h"
#include "menus/older/LoadingIconController.h"
#include "menus/older/MainMenu_Background_Controller.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::UI::DrawnSize;

// The real "MainMenu" scene at 540 × 960 with preferences in memory, recording device services
// and a stand-in "Game" scene.
class OlderMainMenuTest : public ::testing::Test {
protected:
    OlderMainMenuTest() : test(Options()) {
        engine::ui::InstallUi(test.Runtime());
        preferences = &test->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        // The cast gives access to the recorded links and shares; it holds because this very call
        // installs a RecordingDevice.
        device = &static_cast<menutest::RecordingDevice&>(
            test->Set<platform::DeviceServices>(std::make_unique<menutest::RecordingDevice>()));
        test.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        // The build function runs at a later load, by which time the UI, the services and the
        // sprites are in place.
        test->Scenes().Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                                zumbra::scenes::mainmenu::Build);
        test->Scenes().Register("Game", [](engine::Scene& scene) { scene.CreateObject("Table"); });
    }

    // Static because the constructor's initialiser list calls it before the runtime exists.
    static backends::headless::HeadlessRuntimeOptions Options() {
        backends::headless::HeadlessRuntimeOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        return options;
    }

    void StartMenu() {
        test.LoadScene(zumbra::scenes::mainmenu::kSceneName);
        // Two frames give the scene's start-up work time to run before a test looks at it.
        test.Step(2);
    }
    // Call it before StartMenu: without the key the start counts as the first run ever, shows the
    // first-start dialog and writes the key itself.
    void LaterRun() { preferences->SetInt("notFirstRun", 1); }
    // A new run: the carrier of the last one is gone.
    void ForgetCarrier() {
        if (engine::GameObject* carrier = test.Find(MainMenu_PersistantObject::objectName)) {
            carrier->Destroy();
            // The frame lets the destruction finish. A carrier that was still there would turn the
            // next start into a later visit, which shows no dialog.
            test.Step();
        }
    }

    // Looked up anew on each call, because a load builds the scene again; do not keep the
    // reference across a StartMenu.
    [[nodiscard]] MainMenu_Background_Controller& Menu() {
        return *test.Find("MainMenu_Background_Controller")
                    ->GetComponent<MainMenu_Background_Controller>();
    }
    // The named object has to exist and carry a Button, since neither pointer is checked. Where an
    // object may be absent, assert on Find first.
    [[nodiscard]] bool Interactable(std::string_view name) {
        return test.Find(name)->GetComponent<engine::ui::Button>()->Interactable();
    }
    // Not the opposite of MainButtonsOff: with some buttons on and others off both return false,
    // so a half-switched menu fails either expectation.
    [[nodiscard]] bool MainButtonsOn() {
        return Interactable("SinglePlayerButton") && Interactable("MultiPlayerButton") &&
               Interactable("OptionMenuButton") && Interactable("BrontixLogo");
    }
    [[nodiscard]] bool MainButtonsOff() {
        return !Interactable("SinglePlayerButton") && !Interactable("MultiPlayerButton") &&
               !Interactable("OptionMenuButton") && !Interactable("BrontixLogo");
    }
    // A missing object counts as off, so tests can ask about pictures that a start may not have
    // created.
    [[nodiscard]] bool PictureOn(std::string_view name) {
        engine::GameObject* object = test.Find(name);
        return object != nullptr && object->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    // Needs both the grey picture and the button canvas, so a false result means that at least one
    // of them is off, not necessarily both.
    [[nodiscard]] bool ReviewOn() {
        return PictureOn("ReviewGrey") &&
               test.Find("ReviewButtons")->GetComponent<engine::ui::Canvas>()->Enabled();
    }
    [[nodiscard]] std::string Caption(std::string_view button) {
        return test.Find(button)->GetComponentInChildren<engine::ui::Label>()->Text();
    }
    // Counts instead of finding, because test.Find would not reveal a second carrier of the same
    // name.
    [[nodiscard]] int Carriers() {
        int count = 0;
        test->Scenes().VisitAll([&count](engine::GameObject& object) {
            count += object.Name() == MainMenu_PersistantObject::objectName ? 1 : 0;
            return false;
        });
        return count;
    }
    // Steps one frame after the click, so the caller sees the state that follows it. Code that
    // must look before a frame passes calls Click on the button itself.
    void Click(std::string_view name) {
        test.Find(name)->GetComponent<engine::ui::Button>()->Click();
        test.Step();
    }

    backends::headless::HeadlessRuntime test;
    platform::PreferencesStore* preferences = nullptr;
    menutest::RecordingDevice* device = nullptr;
};

TEST_F(OlderMainMenuTest, FirstRunEverWritesTheKeysAndHoldsTheButtonsUntilTheDialogCloses) {
    StartMenu();
    EXPECT_EQ(preferences->GetInt("notFirstRun"), 1);
    EXPECT_EQ(preferences->GetInt("sound"), 1);
    // The fallback of -1 proves that the key was written: a missing key would give -1, not 0.
    EXPECT_EQ(preferences->GetInt("showDialog", -1), 0);
    EXPECT_TRUE(PictureOn("FirstTimeDialogBackground"));
    ASSERT_NE(test.Find("FirstTimeDialogCancel"), nullptr);
    EXPECT_TRUE(MainButtonsOff());
    EXPECT_FALSE(ReviewOn());

    ASSERT_TRUE(test.Tap("FirstTimeDialogCancel"));
    EXPECT_TRUE(MainButtonsOn());
    EXPECT_FALSE(PictureOn("FirstTimeDialogBackground"));
    EXPECT_EQ(test.Find("FirstTimeDialogCancel"), nullptr);
}

TEST_F(OlderMainMenuTest, TheFirstStartVideoButtonOpensTheTutorialAndTheRulesKeepTheButtonsOff) {
    StartMenu();
    ASSERT_TRUE(test.Tap("FirstTimeDialogVideo"));
    ASSERT_EQ(device->openedLinks.size(), 1U);
    // The video button closes the dialog and frees the menu at once, whereas the rules button
    // below leads to another page that keeps the buttons off until it is closed.
    EXPECT_TRUE(MainButtonsOn());

    // Both traces of the earlier run have to go, the stored key and the carrier; with either left
    // the first-start dialog would not show.
    preferences->DeleteKey("notFirstRun");
    ForgetCarrier();
    StartMenu();
    ASSERT_TRUE(test.Tap("FirstTimeDialogRules"));
    EXPECT_TRUE(MainButtonsOff());
    // Gives the rules page time to open; its closing button has to accept clicks by then.
    test.StepSeconds(1.0);
    EXPECT_TRUE(test.Find("TutorialMenuX")->GetComponent<engine::ui::Button>()->Interactable());
    Click("TutorialMenuX");
    test.StepSeconds(1.0);
    EXPECT_TRUE(MainButtonsOn());
}

TEST_F(OlderMainMenuTest, TheReviewDialogShowsOncePerRequest) {
    struct Case {
        int showDialog;
        bool shown;
        const char* caption;
    };
    // A stored 0 asks for nothing, 1 brings the dialog with "Recommend" and 2 the one with
    // "Review".
    const Case cases[] = {{0, false, ""}, {1, true, "Recommend"}, {2, true, "Review"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showDialog);
        // Without this the second and third cases would be later visits and show no dialog,
        // whatever showDialog holds.
        ForgetCarrier();
        LaterRun();
        preferences->SetInt("showDialog", c.showDialog);
        StartMenu();
        EXPECT_EQ(ReviewOn(), c.shown);
        // The start uses the request up: a stored 1 or 2 is back at 0 afterwards, so the following
        // start does not ask again.
        EXPECT_EQ(preferences->GetInt("showDialog", -1), 0);
        EXPECT_EQ(MainButtonsOff(), c.shown);
        EXPECT_FALSE(PictureOn("FirstTimeDialogBackground"));
        if (c.shown) {
            EXPECT_EQ(Caption("ReviewButton"), c.caption);
        }
    }
}

// One button serves both requests: with showDialog at 2 a tap opens a link, with 1 it shares a
// text. The carrier is dropped in between so that the second request is honoured.
TEST_F(OlderMainMenuTest, RateOpensTheStoreAndRecommendSharesAndBothClose) {
    LaterRun();
    preferences->SetInt("showDialog", 2);
    StartMenu();
    ASSERT_TRUE(test.Tap("ReviewButton"));
    EXPECT_EQ(device->openedLinks.size(), 1U);
    EXPECT_FALSE(ReviewOn());
    EXPECT_TRUE(MainButtonsOn());

    ForgetCarrier();
    preferences->SetInt("showDialog", 1);
    StartMenu();
    ASSERT_TRUE(test.Tap("ReviewButton"));
    EXPECT_EQ(device->shared.size(), 1U);
    EXPECT_FALSE(ReviewOn());
    EXPECT_TRUE(MainButtonsOn());
}

TEST_F(OlderMainMenuTest, ALaterVisitKeepsOneCarrierAndShowsNoDialog) {
    StartMenu();
    auto* carrier = test.Find(MainMenu_PersistantObject::objectName);
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(carrier->CompareTag(MainMenu_PersistantObject::objectName));
    EXPECT_TRUE(carrier->Kept());
    EXPECT_NE(carrier->GetComponent<Audio_Controller>(), nullptr);
    // Compares addresses, so a second advert controller somewhere else would fail here.
    EXPECT_EQ(Menu().admob_Controller.Get(),
              carrier->GetComponent<Marrowgate::Controllers::AdmobController>());
    // A request stored between two visits must wait, because the carrier shows that this is still
    // the same run.
    preferences->SetInt("showDialog", 1);
    StartMenu();
    EXPECT_EQ(Carriers(), 1);
    // The same address shows that the first carrier survived the load and was not replaced by a
    // new one.
    EXPECT_EQ(test.Find(MainMenu_PersistantObject::objectName), carrier);
    EXPECT_FALSE(ReviewOn());
    EXPECT_FALSE(PictureOn("FirstTimeDialogBackground"));
    EXPECT_NE(Menu().admob_Controller.Get(), nullptr);
}

TEST_F(OlderMainMenuTest, AnAdvertControllerKeptBeforeTheCarrierBecomesTheCarriers) {
    // Placed among the kept objects before the menu has ever run, so an advert controller already
    // exists when the carrier is made.
    engine::GameObject& kept = test->Scenes().Kept().CreateObject("AdmobController");
    auto& adverts = kept.AddComponent<Marrowgate::Controllers::AdmobController>();
    StartMenu();
    auto* carrier = test.Find(MainMenu_PersistantObject::objectName);
    ASSERT_NE(carrier, nullptr);
    // After one more frame the carrier itself must still exist but hold no advert controller,
    // while the menu points to the earlier one.
    test.Step();
    ASSERT_NE(test.Find(MainMenu_PersistantObject::objectName), nullptr);
    EXPECT_EQ(carrier->GetComponent<Marrowgate::Controllers::AdmobController>(), nullptr);
    EXPECT_EQ(Menu().admob_Controller.Get(), &adverts);
    EXPECT_EQ(MainMenu_PersistantObject::Adverts(test.Runtime(), true), &adverts);
}

TEST_F(OlderMainMenuTest, ALayoutStepWithoutADrawnSizeLogsOnceAndKeepsTheScale) {
    LaterRun();
    StartMenu();
    auto& menu = Menu();
    // Without a sprite there is no drawn size from which a new scale could be worked out, so the
    // step has to log and leave the old scale alone.
    menu.reviewBackground->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
    const engine::Vector3 before = menu.reviewBackground->Transform().LocalScale();
    menu.setReviewBackground();
    EXPECT_EQ(menu.reviewBackground->Transform().LocalScale().x, before.x);
    EXPECT_TRUE(test.LogContains("\"ReviewBackground\" has no drawn size"));
}

// The worked example: a background drawn 10 × 18 world units.
TEST_F(OlderMainMenuTest, LaysOutTheOverviewHeaderAndTheDialogOnATenByEighteenBackground) {
    LaterRun();
    StartMenu();
    auto& menu = Menu();
    // The size is measured first, because the new scale is the old one times target over measured
    // size. A background drawn 5 wide at scale 1 would get scale 2 to become 10 wide.
    const engine::Vector2 drawn = DrawnSize(menu.background.Get());
    const engine::Vector3 scale = menu.background->Transform().LocalScale();
    menu.background->Transform().SetLocalScale(
        {scale.x * 10.0F / drawn.x, scale.y * 18.0F / drawn.y, 0.0F});
    // The resize shifts the edges, so the background is placed again before anything is laid out
    // on it. The numbers expected below put its lower left corner at the origin.
    menu.moveBackground();
    // Laid-out elements arrive at scale 1, the overview group at the origin.
    menu.multiPlayerMenu->Transform().SetPosition({0.0F, 0.0F, 0.0F});
    for (engine::GameObject* element :
         {menu.multiPlayerMenuHeader.Get(), menu.singlePlayerDialogBackground.Get()}) {
        element->Transform().SetLocalScale({1.0F, 1.0F, 1.0F});
    }
    menu.LayOut();

    // The header is as wide as the background and a tenth as high: 18 × 0.1 = 1.8. Its centre lies
    // half its own height below the top edge, at 18 − 0.9 = 17.1, and midway across at 5.
    const engine::Vector2 header = DrawnSize(menu.multiPlayerMenuHeader.Get());
    EXPECT_NEAR(header.x, 10.0F, 1e-4);
    EXPECT_NEAR(header.y, 1.8F, 1e-4);
    EXPECT_NEAR(menu.multiPlayerMenuHeader->Transform().LocalPosition().x, 5.0F, 1e-4);
    EXPECT_NEAR(menu.multiPlayerMenuHeader->Transform().LocalPosition().y, 17.1F, 1e-4);
    // The overview group waits one whole background height below its origin, at 0 − 18 = −18.
    EXPECT_NEAR(menu.multiPlayerMenu->Transform().Position().y, -18.0F, 1e-4);
    // The dialog takes four fifths of the width, 8 of 10. Its hidden place is half its own height
    // below zero, so its top edge just touches the background's lower edge.
    const engine::Vector2 dialog = DrawnSize(menu.singlePlayerDialogBackground.Get());
    EXPECT_NEAR(dialog.x, 8.0F, 1e-4);
    EXPECT_NEAR(menu.singlePlayerDialogBackground->Transform().Position().y, -dialog.y / 2.0F,
                1e-4);
    // The camera looks at the centre of the background, half of 10 and half of 18.
    EXPECT_NEAR(menu.mCamera->Transform().Position().x, 5.0F, 1e-4);
    EXPECT_NEAR(menu.mCamera->Transform().Position().y, 9.0F, 1e-4);
}

TEST_F(OlderMainMenuTest, TheSoundCaptionReadsOnOnlyForExactlyOneAndTheRulesHeaderShowsTheVersion) {
    // The value 2 is there to show that a non-zero number is not enough; only 1 reads as on.
    const std::pair<int, const char*> cases[] = {
        {1, "Sound: on"}, {0, "Sound: off"}, {2, "Sound: off"}};
    for (const auto& [sound, caption] : cases) {
        SCOPED_TRACE(sound);
        LaterRun();
        // The carrier stays between the cases, so the caption has to follow the stored value on
        // later visits too.
        preferences->SetInt("sound", sound);
        StartMenu();
        EXPECT_EQ(
            Menu().optionMenuButtons[6]->GetComponentInChildren<engine::ui::Label>(true)->Text(),
            caption);
    }
    EXPECT_EQ(test.Find("TutorialMenuHeaderText")->GetComponent<engine::ui::Label>()->Text(),
              "Rules " + std::string(Marrowgate::Helpers::StaticTexts::VersionString()));
}

TEST_F(OlderMainMenuTest, WithoutASaveTheSinglePlayerButtonLoadsTheTableAtOnce) {
    LaterRun();
    StartMenu();
    // No "singlePlayer" key is stored, so there is nothing to resume and the dialog is skipped.
    ASSERT_TRUE(test.Tap("SinglePlayerButton"));
    test.Step();
    EXPECT_EQ(test->Scenes().ActiveSceneName(), "Game");
    auto* carrier = MainMenu_PersistantObject::FindByTag(test.Runtime(), "test");
    ASSERT_NE(carrier, nullptr);
    // The flag travels on the carrier, which outlives the load of "Game".
    EXPECT_TRUE(carrier->singlePlayer);
}

// The slides at several frame lengths: the main buttons are off from the start of the slide in
// to the end of the slide out, and the dialog's buttons only take taps once it has settled.
class OlderDialogSlide : public OlderMainMenuTest, public ::testing::WithParamInterface<double> {};

TEST_P(OlderDialogSlide, HoldsTheButtonsWhileItMovesAndNewGameDeletesTheSave) {
    LaterRun();
    // The presence of the key is what brings up the dialog; an empty document is enough for that.
    preferences->SetString("singlePlayer", "{}");
    StartMenu();
    // Set only after the start, so that the tested frame length applies to the slides.
    test.SetFrameSeconds(GetParam());
    ASSERT_TRUE(test.Tap("SinglePlayerButton"));
    int frames = 0;
    // The Resume button coming on marks the end of the slide in. The limit of 200 frames turns a
    // slide that never ends into a failure instead of a hang.
    while (!Interactable("SinglePlayerResume") && frames < 200) {
        EXPECT_TRUE(MainButtonsOff());
        EXPECT_FALSE(Interactable("SinglePlayerNewGame"));
        test.Step();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    // The slide has to take at least 0.2 s of simulated time: 12 frames of 1/60 s, 4 of 1/20 s, or
    // a single one of 0.5 s. The tiny tolerance absorbs rounding in the product.
    EXPECT_GE(static_cast<double>(frames) * GetParam(), 0.2 - 1e-9);
    auto& menu = Menu();
    EXPECT_FLOAT_EQ(menu.singlePlayerDialogBackground->Transform().Position().y,
                    Marrowgate::UI::CentreOf(menu.background.Get()).y);
    // The slide is over but the dialog is still open, so the main buttons have to stay off.
    EXPECT_TRUE(MainButtonsOff());

    Click("SinglePlayerCancel");
    frames = 0;
    while (!MainButtonsOn() && frames < 200) {
        // The dialog's buttons must go off as soon as the slide out begins, or a tap could land on
        // a moving dialog.
        EXPECT_FALSE(Interactable("SinglePlayerResume"));
        test.Step();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    EXPECT_FLOAT_EQ(menu.singlePlayerDialogBackground->Transform().Position().y,
                    -DrawnSize(menu.singlePlayerDialogBackground.Get()).y / 2.0F);
    // Cancelling is not a choice about the save, so it has to be there for the second opening
    // below.
    EXPECT_TRUE(preferences->HasKey("singlePlayer"));

    ASSERT_TRUE(test.Tap("SinglePlayerButton"));
    ASSERT_TRUE(test.StepUntil([this] { return Interactable("SinglePlayerNewGame"); }, 200));
    Click("SinglePlayerNewGame");
    // The save is gone by the frame after the click; the scene change is checked one frame later.
    EXPECT_FALSE(preferences->HasKey("singlePlayer"));
    test.Step();
    EXPECT_EQ(test->Scenes().ActiveSceneName(), "Game");
}

// The short frames split the slide into several steps. One of 0.5 s is longer than the 0.2 s
// minimum, so it could carry the dialog past its target, which is why the test also checks the
// resting places.
INSTANTIATE_TEST_SUITE_P(FrameLengths, OlderDialogSlide,
                         ::testing::Values(1.0 / 60.0, 1.0 / 20.0, 0.5));

// A single 0.5 s frame among 1/60 s ones, in the slide in or in the slide out: it carries the
// dialog the whole way at once, yet the main buttons stay off until the slide out has ended and
// the dialog's buttons come on only once it has settled on the background.
TEST_F(OlderMainMenuTest, OneLongFrameInASlideKeepsTheButtonsRule) {
    struct Case {
        const char* what;
        // True puts the long frame into the slide in, false into the slide out; the other slide
        // then runs on 1/60 s frames alone.
        bool longFrameIn;
    };
    const Case cases[] = {{"in the slide in", true}, {"in the slide out", false}};
    LaterRun();
    preferences->SetString("singlePlayer", "{}");
    StartMenu();
    auto& menu = Menu();
    engine::GameObject& dialog = *menu.singlePlayerDialogBackground.Get();
    // Exact equality is intended: at rest the dialog has to sit on the target value itself, not a
    // rounding error away from it.
    const auto shown = [&] {
        return dialog.Transform().Position().y == Marrowgate::UI::CentreOf(menu.background.Get()).y;
    };
    const auto hidden = [&] {
        return dialog.Transform().Position().y == -DrawnSize(&dialog).y / 2.0F;
    };
    // Frames 1/60 s long but the third; checks the rule after each.
    const auto slide = [&](bool withLongFrame, const std::function<bool()>& done) {
        int frames = 0;
        while (!done() && frames < 200) {
            // Index 2 is the third frame, so the long one hits a slide that is already under way.
            test.SetFrameSeconds(withLongFrame && frames == 2 ? 0.5 : 1.0 / 60.0);
            test.Step();
            ++frames;
            // If Resume can be tapped, the dialog must have arrived and the main buttons must be
            // off, so the two sets never accept taps together.
            if (Interactable("SinglePlayerResume")) {
                EXPECT_TRUE(shown());
                EXPECT_TRUE(MainButtonsOff());
            }
            // This is true as soon as one main button is on. Then the whole set has to be on, the
            // dialog back at its hidden place and the grey picture off, so switching the buttons
            // on one frame early fails.
            if (!MainButtonsOff()) {
                EXPECT_TRUE(MainButtonsOn());
                EXPECT_TRUE(hidden());
                EXPECT_FALSE(PictureOn("SinglePlayerDialogGrey"));
            }
        }
        EXPECT_LT(frames, 200);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slide helper changes the frame length as it goes, so each case begins from the short
        // one again.
        test.SetFrameSeconds(1.0 / 60.0);
        ASSERT_TRUE(test.Tap("SinglePlayerButton"));
        EXPECT_TRUE(MainButtonsOff());
        slide(c.longFrameIn, [this] { return Interactable("SinglePlayerResume"); });
        // Clicked without a step, so the next check sees that Resume goes off within the click
        // itself and not a frame later.
        menu.singlePlayerDialogCancelButton->GetComponent<engine::ui::Button>()->Click();
        EXPECT_FALSE(Interactable("SinglePlayerResume"));
        slide(!c.longFrameIn, [this] { return MainButtonsOn(); });
        EXPECT_TRUE(hidden());
    }
}

TEST_F(OlderMainMenuTest, ResumeKeepsTheSave) {
    LaterRun();
    preferences->SetString("singlePlayer", "{}");
    StartMenu();
    ASSERT_TRUE(test.Tap("SinglePlayerButton"));
    // Resume only accepts clicks once the dialog has settled, so the test waits for that instead
    // of counting frames.
    ASSERT_TRUE(test.StepUntil([this] { return Interactable("SinglePlayerResume"); }, 200));
    Click("SinglePlayerResume");
    test.Step();
    EXPECT_EQ(test->Scenes().ActiveSceneName(), "Game");
    EXPECT_TRUE(preferences->HasKey("singlePlayer"));
}

TEST_F(OlderMainMenuTest, ANonIntegerShowDialogReadsAsNone) {
    LaterRun();
    // A text is stored where a number is expected; the start must treat it as no request and leave
    // the main buttons on.
    preferences->SetString("showDialog", "soon");
    StartMenu();
    EXPECT_FALSE(ReviewOn());
    EXPECT_TRUE(MainButtonsOn());
}

// A language without loading frames shows no icon and goes on running.
TEST_F(OlderMainMenuTest, TheLoadingIconAnimatesItsLanguagesFramesOnlyWhileShown) {
    LaterRun();
    // Set before the start, because the icon takes the frames of its language from the device by
    // the time StartMenu returns.
    device->language = "German";
    StartMenu();
    engine::GameObject* icon = test.Find("LoadingIcon");
    ASSERT_NE(icon, nullptr);
    auto* frames = icon->GetComponent<Brontix::LoadingIconController>();
    auto* picture = icon->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(frames->sprites, frames->sprites_de);
    // Remembers the sprite by address: while the renderer is disabled, half a second must not
    // change it.
    const engine::Sprite* hidden = picture->GetSprite();
    test.StepSeconds(0.5);
    EXPECT_EQ(picture->GetSprite(), hidden);
    picture->SetEnabled(true);
    test.StepSeconds(0.25);
    EXPECT_NE(picture->GetSprite(), hidden);
    // Searching backwards from position 0 can match only at the very beginning, so this checks the
    // prefix of the sprite's name.
    EXPECT_EQ(picture->GetSprite()->name.rfind("loading_de_", 0), 0U);

    // With no frames left there is nothing to step through; half a second has to pass without
    // clearing the sprite already set.
    frames->sprites.clear();
    test.StepSeconds(0.5);
    EXPECT_NE(picture->GetSprite(), nullptr);
}

// The fit: on phones the background takes the screen's aspect; elsewhere its width is
// 100 ÷ (0.6875 h) whatever the picture's width.
TEST(OlderFit, PhonesTakeTheScreensAspectAndOtherPlatformsANearlyNineBySixteenTable) {
    const auto phone = Marrowgate::UI::OlderFitScale(true, {9.0F, 16.0F}, {1080.0F, 2340.0F});
    ASSERT_TRUE(phone);
    // The scaled picture's width over its height is the screen's aspect divided by 1.0027: 1080 /
    // 2340 is about 0.4615, which gives about 0.4603.
    EXPECT_NEAR(9.0F * phone->x / (16.0F * phone->y), 1080.0F / 2340.0F / 1.0027F, 1e-5);
    // The picture's width cancels out: 100 / (0.6875 × 16) = 100 / 11, about 9.09, for 5, 9 and 12
    // alike. The vertical scale is a constant, and the screen size passed is left empty.
    for (float width : {5.0F, 9.0F, 12.0F}) {
        const auto other = Marrowgate::UI::OlderFitScale(false, {width, 16.0F}, {});
        ASSERT_TRUE(other);
        EXPECT_NEAR(width * other->x, 100.0F / (0.6875F * 16.0F), 1e-4);
        EXPECT_EQ(other->y, Marrowgate::UI::olderFitY);
    }
    // A picture without width, or a phone screen without height, offers no ratio to work with, so
    // the result is empty and callers have to test it before use.
    EXPECT_FALSE(Marrowgate::UI::OlderFitScale(false, {0.0F, 16.0F}, {}));
    EXPECT_FALSE(Marrowgate::UI::OlderFitScale(true, {9.0F, 16.0F}, {540.0F, 0.0F}));
}

}  // namespace
