/*
 * Runs the older options, statistics and rules panels on a headless runtime, after a plain check
 * of the glide arithmetic. The fixture builds a bare scene in code and wires the controllers'
 * public fields by hand, so the panels share one set of main buttons, one background sprite and
 * one options controller. Tests open the options through the event bus, click buttons by name, let
 * frames pass and then read positions, flags and texts. Loading the scene again rebuilds it and
 * points the fixture's fields at the new objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/MenuEvents.h"
#include "foundation/events/SoundEvents.h"
#include "menus/older/OptionMenuController.h"
#include "menus/older/PanelGlide.h"
#include "menus/older/StatisticEntry.h"
#include "menus/older/StatisticsMenu_Controller.h"
#include "menus/older/TutorialMenu_Controller.h"
#include "platform/MemoryPreferencesStore.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::UI::GlideStep;
using Marrowgate::UI::NearTarget;

TEST(PanelGlide, MovesAShareOfTheWayAndArrivesInsideAThousandth) {
    // The share is time times speed: 0.02 * 20 = 0.4. So x goes from 0 to 4 and y from 10 to 6. z
    // is not eased, since 3 would then become 1.8; it comes out as 0 at once.
    const engine::Vector3 step = GlideStep({0.0f, 10.0f, 3.0f}, {10.0f, 0.0f, 0.0f}, 0.02, 20);
    EXPECT_FLOAT_EQ(step.x, 4.0f);
    EXPECT_FLOAT_EQ(step.y, 6.0f);
    EXPECT_EQ(step.z, 0.0f);
    // Here time times speed is 20, so the share has to be capped at 1. Without the cap x would
    // overshoot to 100 instead of landing on 5.
    const engine::Vector3 whole = GlideStep({0.0f, 0.0f}, {5.0f, 5.0f}, 1.0, 20);
    EXPECT_EQ(whole.x, 5.0f);

    struct Case {
        float value;
        float target;
        bool near;
    };
    // The margin grows with the target: a thousandth of 10 is 0.01, so 10.005 is near and 10.02 is
    // not. Negative targets need the size of the number, not its sign. At target 0 a purely
    // relative margin would be nothing, yet 0.0005 must still count as near.
    const Case cases[] = {
        {10.005f, 10.0f, true}, {10.02f, 10.0f, false}, {-4.998f, -5.0f, true},
        {-5.02f, -5.0f, false}, {0.0005f, 0.0f, true},  {0.01f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.target));
        EXPECT_EQ(NearTarget(c.value, c.target), c.near);
    }
}

// An older menu scene with the options panel, the statistics and rules panels and the main
// menu's four buttons, laid out in world units as the older menus are.
class OlderPanelsTest : public ::testing::Test {
protected:
    OlderPanelsTest() {
        // The UI, the preferences and the atlases go in before the scene is loaded, because Build
        // adds UI components and looks its sprites up by name.
        engine::ui::InstallUi(test.Runtime());
        preferences = &test->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        test.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        // Registering Build under a name lets a test change the preferences and load the scene
        // again, so that fresh controllers start from the new values.
        test->Scenes().Register("MainMenu", [this](engine::Scene& scene) { Build(scene); });
        test.LoadScene("MainMenu");
    }

    engine::ui::Button& AddButton(engine::GameObject& parent, std::string name) {
        engine::GameObject& object = parent.CreateChild(std::move(name));
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<engine::ui::Button>();
        // The caption is the first child of the button, and the sound test reads it as Child(0).
        // Anything created before it would break that lookup.
        engine::GameObject& caption = object.CreateChild("Text");
        caption.AddComponent<engine::ui::RectTransform>();
        caption.AddComponent<engine::ui::Label>();
        return button;
    }

    void Build(engine::Scene& scene) {
        const auto* frame = test->Get<engine::SpriteLibrary>().Find("dialog_frame_tall_light");
        engine::GameObject& backdrop = scene.CreateObject("Background");
        backdrop.Transform().SetLocalPosition({5.0f, 8.0f, 0.0f});
        background = &backdrop.AddComponent<engine::SpriteRenderer>(frame);

        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        // Build runs again on each load, so buttons of the previous scene must be dropped here.
        // Otherwise indexes 0 to 3 would still point at the old objects.
        mainButtons.clear();
        // The order is relied on by index: 0 is the logo, 1 single player, 2 multiplayer and 3 the
        // gear. The wiring below and in BuildRules uses these numbers.
        for (const char* name : {"Logo", "SinglePlayer", "MultiPlayer", "Gear"}) {
            mainButtons.push_back(&AddButton(canvas, name));
        }

        engine::GameObject& optionsObject = canvas.CreateChild("Options");
        optionsObject.AddComponent<engine::ui::RectTransform>();
        options = &optionsObject.AddComponent<Brontix::OptionMenuController>();
        grey = &canvas.CreateChild("Grey").AddComponent<engine::ui::Image>();
        // Only the image component is switched off and its object stays active, which is why the
        // tests ask grey->Enabled() instead of searching for the object by name.
        grey->SetEnabled(false);
        options->optionMenuGrey = grey;
        options->brontixLogo = mainButtons[0];
        options->singlePlayerButton = mainButtons[1];
        options->multiPlayerButton = mainButtons[2];
        options->optionMenuButton = mainButtons[3];
        options->tutorialButton = &AddButton(optionsObject, "Rules");
        options->statisticsButton = &AddButton(optionsObject, "Statistics");
        options->cancelButton = &AddButton(optionsObject, "Cancel");
        options->feedbackButton = &AddButton(optionsObject, "Feedback");
        options->rateButton = &AddButton(optionsObject, "Rate");
        options->soundButton = &AddButton(optionsObject, "Sound");
        options->inviteButton = &AddButton(optionsObject, "Invite");
        options->videoTutorialButton = &AddButton(optionsObject, "Video");
        // The panel starts closed: its buttons are inactive while the panel object itself stays
        // active. Tests use this to see whether the options are showing, as Find("Rules") gives
        // null while that button is inactive.
        for (std::size_t i = 0; i < optionsObject.ChildCount(); ++i) {
            optionsObject.Child(i)->SetActive(false);
        }

        // Both helpers read background, options and mainButtons, so they must come after the lines
        // that fill these fields.
        BuildStatistics(scene, canvas);
        BuildRules(scene, canvas);
    }

    void BuildStatistics(engine::Scene& scene, engine::GameObject& canvas) {
        engine::GameObject& panelObject = scene.CreateObject("StatisticsPanel");
        panelObject.Transform().SetLocalPosition({5.0f, -4.0f, 0.0f});
        statistics = &panelObject.AddComponent<StatisticsMenu_Controller>();
        statistics->background = background;
        statistics->optionMenu_Controller = options;
        statistics->statisticsMenuX = &AddButton(canvas, "StatisticsX");
        // The close button starts locked. The slide test expects it to be unlocked once the panel
        // is in and locked again as soon as closing begins.
        statistics->statisticsMenuX->SetInteractable(false);
        engine::GameObject& content = canvas.CreateChild("StatisticsContent");
        statistics->content = &content.AddComponent<engine::ui::RectTransform>();
        statistics->gameIconSprite = test->Get<engine::SpriteLibrary>().Find("stat_games_light");

        engine::GameObject& row = canvas.CreateChild("Row");
        // The template's height of 80 matters to the row test, which expects spacer rows to be
        // half as high, at 40.
        row.AddComponent<engine::ui::RectTransform>().SetSizeDelta({400.0f, 80.0f});
        row.AddComponent<engine::ui::Image>();
        auto& entry = row.AddComponent<StatisticEntry>();
        // The tests look these children up by name in the finished rows, so renaming a part here
        // breaks those lookups.
        for (const char* part : {"Icon", "Label", "Score"}) {
            row.CreateChild(part).AddComponent<engine::ui::RectTransform>();
        }
        entry.image = &row.FindChild("Icon")->AddComponent<engine::ui::Image>();
        entry.text = &row.FindChild("Label")->AddComponent<engine::ui::Label>();
        entry.score = &row.FindChild("Score")->AddComponent<engine::ui::Label>();
        // The template is itself an object in the canvas, so it is made inactive to keep it from
        // showing as an extra row.
        row.SetActive(false);
        statistics->statisticEntryPrefab = &row;
        // Options and statistics point at each other: one opens the panel, the other gives the
        // options back when it closes.
        options->statisticsMenu_Controller = statistics;
    }

    void BuildRules(engine::Scene& scene, engine::GameObject& canvas) {
        engine::GameObject& panelObject = scene.CreateObject("RulesPanel");
        panelObject.Transform().SetLocalPosition({5.0f, -4.0f, 0.0f});
        rules = &panelObject.AddComponent<TutorialMenu_Controller>();
        rules->background = background;
        rules->optionMenu_Controller = options;
        rules->tutorialMenuX = &AddButton(canvas, "RulesX");
        rules->singlePlayerButton = mainButtons[1];
        rules->multiPlayerButton = mainButtons[2];
        rules->optionMenuButton = mainButtons[3];
        rules->brontixLogo = mainButtons[0];
        engine::GameObject& content = canvas.CreateChild("RulesContent");
        content.AddComponent<engine::ui::RectTransform>();
        rules->content = &content;
        int index = 0;
        // Sections() yields pointers to members, so rules->*field fills each label field in turn
        // without naming it. A section added to that list gets its label here with no further
        // change.
        for (TutorialMenu_Controller::SectionField field : TutorialMenu_Controller::Sections()) {
            engine::GameObject& section = content.CreateChild("Section" + std::to_string(index++));
            // The starting height of 10 is only a placeholder; the height test measures what the
            // controller puts in its place.
            section.AddComponent<engine::ui::RectTransform>().SetSizeDelta({600.0f, 10.0f});
            rules->*field = &section.AddComponent<engine::ui::Label>();
        }
        content.SetActive(false);
    }

    [[nodiscard]] float Height(const TutorialMenu_Controller::Section& section) const {
        // Reads the rect of the object that carries the label, so it needs a section that
        // BuildRules has already filled.
        return section->Owner().GetComponent<engine::ui::RectTransform>()->Size().y;
    }
    [[nodiscard]] bool AllInteractable(const std::vector<engine::ui::Button*>& buttons) const {
        return std::all_of(buttons.begin(), buttons.end(),
                           [](const engine::ui::Button* b) { return b->Interactable(); });
    }
    void OpenOptions() {
        // The options are opened by the event and not by clicking the gear. The two frames give
        // the panel time to react before a test looks at it.
        test->Get<Marrowgate::EventManagement::EventManager>().Raise(
            Marrowgate::EventManagement::GameEvents::ShowOptionsEvent());
        test.Step(2);
    }
    // The default leaves enough time for a whole slide, so positions read afterwards are final
    // ones.
    void Slide(double seconds = 1.5) { test.StepSeconds(seconds); }
    // The buttons overlap in this bare scene, so they are clicked rather than tapped.
    void Click(std::string_view name) {
        engine::GameObject* object = test.Find(name);
        // A fatal assertion leaves only this helper, not the calling test. It also fails for an
        // inactive button, since Find does not return those.
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::ui::Button>()->Click();
        test.Step();
    }

    backends::headless::HeadlessRuntime test;
    // These pointers own nothing. The runtime holds the store and the scene holds the rest, so all
    // but the store's pointer are valid only until the next load.
    platform::PreferencesStore* preferences = nullptr;
    engine::SpriteRenderer* background = nullptr;
    std::vector<engine::ui::Button*> mainButtons;
    Brontix::OptionMenuController* options = nullptr;
    engine::ui::Image* grey = nullptr;
    StatisticsMenu_Controller* statistics = nullptr;
    TutorialMenu_Controller* rules = nullptr;
};

TEST_F(OlderPanelsTest, OptionsShowAndHideAroundTheMainButtons) {
    OpenOptions();
    EXPECT_FALSE(mainButtons[1]->Interactable());
    EXPECT_TRUE(grey->Enabled());
    EXPECT_NE(test.Find("Rules"), nullptr);

    Click("Cancel");
    test.Step(2);
    EXPECT_TRUE(AllInteractable(mainButtons));
    EXPECT_FALSE(grey->Enabled());
    EXPECT_EQ(test.Find("Rules"), nullptr);
}

// Hears the click sound and notes the sound setting at that moment.
struct ClickListener {
    platform::PreferencesStore* preferences;
    std::vector<int> soundAtClick;
    void PlaySfxHandler(const Marrowgate::EventManagement::GameEvents::PlaySfxEvent&) {
        soundAtClick.push_back(preferences->GetInt("sound"));
    }
};

TEST_F(OlderPanelsTest, SoundButtonClicksBeforeItSwitches) {
    ClickListener listener{preferences, {}};
    auto& bus = test->Get<Marrowgate::EventManagement::EventManager>();
    // The bus is given the address of a local object, so the listener has to be removed before the
    // test returns.
    bus.AddListener(
        Marrowgate::EventManagement::Listener<&ClickListener::PlaySfxHandler>(&listener));
    OpenOptions();
    Click("Sound");
    Click("Sound");
    // The first click is heard while the setting is 0 and then turns it to 1; the second is heard
    // at 1 and turns it back to 0. Switching first would record 1, 0.
    EXPECT_EQ(listener.soundAtClick, (std::vector<int>{0, 1}));
    EXPECT_EQ(preferences->GetInt("sound"), 0);
    EXPECT_EQ(test.Find("Sound")->Child(0)->GetComponent<engine::ui::Label>()->Text(),
              "Sound: off");
    Click("Invite");
    // The count stays at two, so Invite raises no click sound. The sound being off is not the
    // cause, as the first click above was heard at setting 0.
    EXPECT_EQ(listener.soundAtClick.size(), 2U);
    bus.RemoveListener(
        Marrowgate::EventManagement::Listener<&ClickListener::PlaySfxHandler>(&listener));
}

TEST_F(OlderPanelsTest, StatisticsRowsComeFromTheRowTemplate) {
    preferences->SetString("statistics",
                           R"({"wins":2,"looses":1,"amountOfGames":3,"secondsPlayed":185})");
    // The constructor has already loaded the scene without a record. Loading again replaces the
    // controller, so content must be fetched after this line.
    test.LoadScene("MainMenu");
    test.Step(2);
    engine::GameObject& content = statistics->content->Owner();
    ASSERT_EQ(content.ChildCount(), 12U);
    // Twelve rows are eight figures, at 1 to 4 and 6 to 9, plus these four spacers.
    const std::size_t spacers[] = {0, 5, 10, 11};
    for (std::size_t spacer : spacers) {
        SCOPED_TRACE(spacer);
        engine::GameObject* row = content.Child(spacer);
        EXPECT_FALSE(row->GetComponent<engine::ui::Image>()->Enabled());
        EXPECT_FLOAT_EQ(row->GetComponent<engine::ui::RectTransform>()->Size().y, 40.0f);
        EXPECT_EQ(row->FindChild("Label")->GetComponent<engine::ui::Label>()->Text(), "");
    }
    // 2 wins in 3 games give 66.67%, 185 seconds are 3m 5s, and the average 185 / 3 is cut to 61
    // seconds, 1m 1s. Rows 7 and 8 are left out because the stored record has no shortest or
    // longest time.
    const std::pair<std::size_t, const char*> rows[] = {
        {1, "3"}, {2, "2"}, {3, "1"}, {4, "66.67%"}, {6, "3m 5s "}, {9, "1m 1s "}};
    for (const auto& [index, score] : rows) {
        SCOPED_TRACE(index);
        EXPECT_EQ(
            content.Child(index)->FindChild("Score")->GetComponent<engine::ui::Label>()->Text(),
            score);
    }
    EXPECT_EQ(content.Child(1)->FindChild("Label")->GetComponent<engine::ui::Label>()->Text(),
              "Games:");
    // The content height follows the background sprite: one 10 units high gives 10 * 0.81 / 0.0205
    // + 75, about 470.1.
    EXPECT_FLOAT_EQ(statistics->content->Size().y,
                    background->GetSprite()->WorldSize().y * 0.81f / 0.0205f + 75.0f);
}

TEST_F(OlderPanelsTest, StatisticsSlideInThenOutAndGiveTheOptionsBack) {
    OpenOptions();
    Click("Statistics");
    EXPECT_EQ(test.Find("Rules"), nullptr);
    Slide();
    // Compared exactly, so the panel must end right on the background's spot (5, 8) and not merely
    // close to it.
    EXPECT_EQ(statistics->Owner().Transform().Position().x, 5.0f);
    EXPECT_EQ(statistics->Owner().Transform().Position().y, 8.0f);
    EXPECT_TRUE(statistics->statisticsMenuX->Interactable());

    // Build leaves the close handler out, so it is added here and its OnClick is called directly.
    test.Find("StatisticsX")->AddComponent<StatisticsMenuX_Controller>().statisticsMenu_Controller =
        statistics;
    test.Find("StatisticsX")->GetComponent<StatisticsMenuX_Controller>()->OnClick();
    EXPECT_FALSE(statistics->statisticsMenuX->Interactable());
    Slide();
    // The panel leaves until its centre is half a background height below zero; a sprite 8 units
    // high would put it at -4.
    EXPECT_FLOAT_EQ(statistics->Owner().Transform().Position().y,
                    -0.5f * background->GetSprite()->WorldSize().y);
    EXPECT_NE(test.Find("Rules"), nullptr);
}

TEST_F(OlderPanelsTest, RulesBlocksAreSizedByTheirTextLength) {
    test.Step(2);
    const engine::Vector2 world = background->GetSprite()->WorldSize();
    // For a background 10 units high a title is 10 * 0.04 / 0.0205 * 2, about 39, and the
    // objective text, with 0.12, is three times that.
    const float titleHeight = world.y * 0.04f / 0.0205f * 2.0f;
    EXPECT_FLOAT_EQ(Height(rules->objectiveTitle), titleHeight);
    EXPECT_FLOAT_EQ(Height(rules->scoresTitle), titleHeight);
    EXPECT_FLOAT_EQ(Height(rules->objectiveText), world.y * 0.12f / 0.0205f * 2.0f);
    const float perCharacter = rules->heightIndicator;
    // This block grows with its text. size() counts chars, so a letter stored as two bytes in
    // UTF-8 adds twice the height.
    EXPECT_FLOAT_EQ(Height(rules->theCardsText),
                    perCharacter * static_cast<float>(rules->theCardsText->Text().size()));
    // Short texts have a floor of half a title's height, so only the lower bound is checked.
    EXPECT_GE(Height(rules->directCardText), titleHeight * 0.5f);
    EXPECT_GE(Height(rules->playCardCombinationText), titleHeight * 0.5f);
    EXPECT_EQ(rules->zumbraTitle->Text(), "Zumbra");
}

TEST_F(OlderPanelsTest, RulesFromTheFirstStartDialogGiveTheMainButtonsBack) {
    test.Step(2);
    // Locks the buttons by hand, as no options panel was opened to do it, so that hide() has
    // something to give back.
    for (auto* button : mainButtons) {
        button->SetInteractable(false);
    }
    rules->setFromFirstTime(true);
    rules->StartRoutine(rules->Show());
    Slide();
    EXPECT_TRUE(rules->content->ActiveSelf());
    rules->StartRoutine(rules->hide());
    Slide();
    EXPECT_TRUE(AllInteractable(mainButtons));
    EXPECT_FALSE(rules->fromFirstStart);
    EXPECT_FALSE(rules->content->ActiveSelf());
    // Unlike the statistics panel, rules opened this way must not bring the options back when they
    // close.
    EXPECT_EQ(test.Find("Rules"), nullptr);
}

}  // namespace
