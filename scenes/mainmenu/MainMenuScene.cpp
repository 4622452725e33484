/*
 * Builds the main menu scene in code: the start buttons, the option menu, two sliding panels,
 * several dialogs and the pictures of the older lobby. Build first works out the visible size and
 * puts it in a Frame, from which the builders take positions and sizes as fractions. It then
 * creates MainMenu_Background_Controller, and the builders store what they make in its fields as
 * well as in the controllers of their own parts. The order of the builders matters, because later
 * ones need the buttons and the option controller made by earlier ones. Dialogs and panels start
 * hidden, switched off or below the screen, and higher draw orders put them above the start
 * buttons.
 */
#include "scenes/mainmenu/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFramework.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/sound/SoundController.h"
#include "foundation/ui/OlderLayout.h"
#include "menus/older/BrontixLogo_Controller.h"
#include "menus/older/LoadingIconController.h"
#include "menus/older/MainMenu_Background_Controller.h"
#include "menus/older/MainMenu_SinglePlayerButton.h"
#include "menus/older/OptionMenuController.h"
#include "menus/older/StatisticEntry.h"
#include "menus/older/StatisticsMenu_Controller.h"
#include "menus/older/TutorialMenu_Controller.h"
#include "online/FirebaseUtil.h"
#include "scenes/older/ConnectionErrorPanel.h"
#include "scenes/older/OlderSceneKit.h"
#include "scenes/olderonline/OlderLobbyScene.h"
#include "table/older/ConnectionErrorController.h"

namespace zumbra::scenes::mainmenu {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace zumbra::scenes::older;

constexpr engine::Color Ink{0.16F, 0.13F, 0.1F, 1.0F};
constexpr engine::Color White{1.0F, 1.0F, 1.0F, 1.0F};

// Everything the builder places, in world units of the fitted background.
struct Frame {
    // Borrowed from the scene; the frame is a small value passed by reference through the builders
    // and owns nothing.
    engine::Runtime* runtime;
    float W;
    float H;
    // The origin is the lower left corner, so (0.5, 0.5) is the middle of the screen and a
    // negative `fy` lies below it. That is how dialogs are parked out of sight.
    [[nodiscard]] Vector2 At(float fx, float fy) const { return {fx * W, fy * H}; }
    // The width of a portrait column centred on the screen: the whole width on portrait screens.
    [[nodiscard]] float U() const { return std::min(W, 0.5625F * H); }
    // A point `fx` column widths right of the centre line, `fy` of the height up.
    [[nodiscard]] Vector2 Column(float fx, float fy) const { return {0.5F * W + fx * U(), fy * H}; }
    // Shorthand that looks a picture up by name through the runtime. The pointer may be handed on
    // unchecked, so the name has to match the sprite library exactly.
    [[nodiscard]] const engine::Sprite* Art(const std::string& name) const {
        return older::Art(*runtime, name);
    }
};

// `size` is in canvas units and `at` in world units. The element is held at half scale, so it
// covers half of `size` on its canvas. Only the image component is switched by `enabled`; the
// object itself stays active, so a controller can show it again through the component alone.
// Raycasts are off, so the picture takes no clicks.
engine::ui::Image& CanvasImage(GameObject& canvas, std::string name, Vector2 at, Vector2 size,
                               const engine::Sprite* sprite, bool enabled) {
    GameObject& object = canvas.CreateChild(std::move(name));
    object.AddComponent<engine::ui::RectTransform>().SetSizeDelta(size);
    object.Transform().SetLocalScale({0.5F, 0.5F, 1.0F});
    object.Transform().SetPosition({at.x, at.y, 0.0F});
    auto& image = object.AddComponent<engine::ui::Image>(sprite);
    image.SetEnabled(enabled);
    image.SetRaycastTarget(false);
    return image;
}

// A button `width` world units wide with the picture's proportions.
engine::ui::Button& WideButton(const Frame& f, GameObject& canvas, std::string name, Vector2 at,
                               float width, const std::string& picture, float ratio,
                               int fontSize = 34) {
    // `ratio` is height divided by width. With a column 9 units wide, the single-player button is
    // 0.74 * 9 = 6.66 wide and 6.66 * 110 / 420, about 1.74, high.
    const float w = CanvasUnits(width);
    return CanvasButton(canvas, std::move(name), at, {w, w * ratio}, f.Art(picture), fontSize);
}

// A full-screen dimming sprite at the centre, hidden; at scale 1 where the layout sizes it, else
// already covering the fitted background.
GameObject& Veil(engine::Scene& scene, const Frame& f, std::string name, int order,
                 bool laidOut = true) {
    GameObject& veil =
        PictureObject(scene, std::move(name), f.Art("veil"), order, f.At(0.5F, 0.5F), false);
    if (!laidOut) {
        // The factors cover the frame for a veil picture 0.08 units wide and high: with W = 9 the
        // scale is 112.5, and 112.5 * 0.08 is 9 again. A veil picture of another size needs
        // another divisor here.
        veil.Transform().SetLocalScale({f.W / 0.08F, f.H / 0.08F, 1.0F});
    }
    return veil;
}

// Borrowed pointers to the four start buttons, which belong to their game objects. They are passed
// on because the option menu, the rules panel and the single-player dialog each need to reach the
// buttons behind them.
struct MainButtons {
    engine::ui::Button* single = nullptr;
    engine::ui::Button* multi = nullptr;
    engine::ui::Button* options = nullptr;
    engine::ui::Button* logo = nullptr;
};

// Places the buttons by column, so they stay together in the middle of a wide screen. With W = 20
// and H = 16 the column is 9 wide, and the options button at 0.36 lands at x = 10 + 3.24 = 13.24,
// not near the right edge. The click of the single-player button is connected later, in
// BuildSinglePlayerDialog, because its controller needs the dialog's objects.
MainButtons BuildMainButtons(engine::Scene& scene, const Frame& f,
                             MainMenu_Background_Controller& menu) {
    GameObject& canvas = WorldCanvas(scene, "MainButtons", 5);
    // Part of the picture names of the two play buttons, so their wording is in the picture and
    // not in a label. It is read once, while the scene is built.
    const std::string language = LanguageSuffix(*f.runtime);
    MainButtons out;
    out.single = &WideButton(f, canvas, "SinglePlayerButton", f.Column(0.0F, 0.5F), 0.74F * f.U(),
                             "button_singleplayer_" + language, 110.0F / 420.0F);
    out.multi = &WideButton(f, canvas, "MultiPlayerButton", f.Column(0.0F, 0.38F), 0.74F * f.U(),
                            "button_multiplayer_" + language, 110.0F / 420.0F);
    out.options = &WideButton(f, canvas, "OptionMenuButton", f.Column(0.36F, 0.06F), 0.15F * f.U(),
                              "icon_options_light", 1.0F);
    out.logo = &WideButton(f, canvas, "BrontixLogo", f.Column(-0.1F, 0.06F), 0.42F * f.U(),
                           "maker_logo", 72.0F / 240.0F);
    auto& optionsButton = out.options->Owner().AddComponent<OptionMenuButton_Controller>();
    // The listener keeps a handle and not a reference. If the controller is gone when the click
    // arrives, Get gives null and the click does nothing. The other click listeners below follow
    // the same pattern.
    out.options->OnClickEvent().AddListener(
        [handle = engine::Handle<OptionMenuButton_Controller>(&optionsButton)] {
            if (auto* target = handle.Get()) {
                target->OnClick();
            }
        });
    auto& logo = out.logo->Owner().AddComponent<BrontixLogo_Controller>();
    out.logo->OnClickEvent().AddListener([handle = engine::Handle<BrontixLogo_Controller>(&logo)] {
        if (auto* target = handle.Get()) {
            target->OnClick();
        }
    });
    // The menu takes the game objects, while the option controller takes the button components of
    // the same four buttons. A replaced button has to be changed in both places.
    menu.singlePlayerButton = &out.single->Owner();
    menu.multiPlayerButton = &out.multi->Owner();
    menu.optionMenuButton = &out.options->Owner();
    menu.brontixLogo = &out.logo->Owner();
    return out;
}

// Builds the option menu on its own canvas above the start buttons and returns its controller,
// which the statistics and rules panels need. Those two panels also fill in the fields of the
// controller that point back to them, so it is complete only after both have been built.
Brontix::OptionMenuController& BuildOptions(engine::Scene& scene, const Frame& f,
                                            MainMenu_Background_Controller& menu,
                                            const MainButtons& main) {
    GameObject& canvas = WorldCanvas(scene, "OptionMenuCanvas", 20);
    auto& grey = CanvasImage(canvas, "OptionMenuGrey", f.At(0.5F, 0.5F),
                             {CanvasUnits(f.W), CanvasUnits(f.H)}, f.Art("veil"), false);
    auto& panel = CanvasImage(canvas, "OptionMenuBackground", f.At(0.5F, 0.5F),
                              {CanvasUnits(0.88F * f.U()), CanvasUnits(0.84F * f.H)},
                              f.Art("dialog_frame_tall_light"), false);
    // A group without a size of its own: it carries the controller and holds the eight buttons as
    // children, which are placed by world position.
    GameObject& buttons = canvas.CreateChild("OptionMenu");
    buttons.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0.0F, 0.0F});
    auto& options = buttons.AddComponent<Brontix::OptionMenuController>();
    options.optionMenuGrey = &grey;
    options.optionMenuBackground = &panel;
    options.singlePlayerButton = main.single;
    options.multiPlayerButton = main.multi;
    options.optionMenuButton = main.options;
    options.brontixLogo = main.logo;
    // The order is binding. An index gives the row on the screen, the slot in the menu's
    // optionMenuButtons and, through the assignments below, the field of the controller. Moving a
    // name here without moving its assignment would connect a button to the wrong field.
    const std::array<const char*, 8> names{"OptionRules",    "OptionStatistics", "OptionVideo",
                                           "OptionFeedback", "OptionRate",       "OptionInvite",
                                           "OptionSound",    "OptionCancel"};
    std::array<engine::ui::Button*, 8> made{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rows run from 0.86 of the height down to 0.86 - 7 * 0.087 = 0.251, inside the panel,
        // which reaches from 0.08 to 0.92. A button is 0.6 * 96 / 400 = 0.144 column widths high,
        // at most 0.081 of the screen height, so neighbours never touch at a step of 0.087.
        made[i] =
            &WideButton(f, buttons, names[i], f.At(0.5F, 0.86F - 0.087F * static_cast<float>(i)),
                        0.6F * f.U(), "button_light", 96.0F / 400.0F, 30);
        menu.optionMenuButtons[i] = &made[i]->Owner();
    }
    options.tutorialButton = made[0];
    options.statisticsButton = made[1];
    options.videoTutorialButton = made[2];
    options.feedbackButton = made[3];
    options.rateButton = made[4];
    options.inviteButton = made[5];
    options.soundButton = made[6];
    options.cancelButton = made[7];
    // The children are switched off one by one and the group stays active, because the controller
    // sits on the group and would be switched off with it.
    for (std::size_t i = 0; i < buttons.ChildCount(); ++i) {
        buttons.Child(i)->SetActive(false);
    }
    menu.optionMenuGrey = &grey.Owner();
    menu.optionMenuBackground = &panel.Owner();
    return options;
}

// A sliding full-screen panel parked below the screen: its picture, header band, and a canvas
// with the header text, the close button and a scroll view whose content stacks its children.
struct SlidingPanel {
    // Borrowed pointers into the new objects. The caller adds its controller to `root`, fills
    // `content` and copies the others into the menu's fields.
    GameObject* root = nullptr;
    GameObject* background = nullptr;
    GameObject* header = nullptr;
    engine::ui::Label* headerText = nullptr;
    engine::ui::Button* close = nullptr;
    GameObject* scrollView = nullptr;
    engine::ui::RectTransform* content = nullptr;
    GameObject* canvas = nullptr;
};

// Builds the parts that the statistics and the rules have in common. `stem` starts the object
// names, and three draw orders are used from `order` on: frame, header band, canvas. Everything is
// placed around the parked centre, half a screen below the lower edge, so a panel as high as the
// screen ends exactly at that edge. With H = 16 the centre is at -8 and the upper edge at 0.
SlidingPanel BuildSlidingPanel(engine::Scene& scene, const Frame& f, const std::string& stem,
                               int order) {
    SlidingPanel out;
    const Vector2 parked{0.5F * f.W, -0.5F * f.H};
    out.root = &scene.CreateObject(stem);
    out.root->Transform().SetPosition({parked.x, parked.y, 0.0F});
    out.background = &PictureChild(*out.root, stem + "Background", f.Art("dialog_frame_tall_light"),
                                   order, parked);
    // The divisors are the size of the frame picture in world units, so the panel fills the whole
    // frame whatever its proportions. Width and height are scaled separately and the picture may
    // be stretched.
    out.background->Transform().SetLocalScale({f.W / 4.8F, f.H / 7.6F, 1.0F});
    // The band is a tenth of the height and its centre lies 0.45 above the panel's centre, so it
    // fills the uppermost tenth. For H = 16 it reaches from -1.6 to 0 while parked.
    const float headerY = parked.y + 0.45F * f.H;
    out.header = &PictureChild(*out.root, stem + "HeaderBackground", f.Art("panel_header_light"),
                               order + 1, {parked.x, headerY});
    out.header->Transform().SetLocalScale({f.W / 4.8F, 0.1F * f.H / 0.96F, 1.0F});
    out.canvas = &WorldCanvasChild(*out.root, stem + "Canvas", order + 2);
    out.headerText = &CanvasLabel(*out.canvas, stem + "HeaderText", {parked.x, headerY},
                                  {CanvasUnits(0.7F * f.W), CanvasUnits(0.08F * f.H)}, 40, White);
    out.close = &CanvasButton(*out.canvas, stem + "X", {parked.x + 0.4F * f.W, headerY},
                              {CanvasUnits(0.1F * f.W), CanvasUnits(0.1F * f.W)},
                              f.Art("icon_close_dark"), 20);
    // The button starts without reacting to clicks, as the panel is still out of sight. The
    // panel's controller receives it from the caller.
    out.close->SetInteractable(false);
    GameObject& view = out.canvas->CreateChild(stem + "ScrollView");
    view.AddComponent<engine::ui::RectTransform>().SetSizeDelta(
        {CanvasUnits(0.9F * f.W), CanvasUnits(0.8F * f.H)});
    view.Transform().SetLocalScale({0.5F, 0.5F, 1.0F});
    // Moved down by 0.05 of the height to clear the header. At 0.8 high the view reaches from 0.45
    // below the panel's centre to 0.35 above it, which leaves 0.05 free under the band and as much
    // at the bottom.
    view.Transform().SetPosition({parked.x, parked.y - 0.05F * f.H, 0.0F});
    // Clips the rows that are scrolled out of the view, so they do not run over the header.
    view.AddComponent<engine::ui::RectMask>();
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    GameObject& content = view.CreateChild(stem + "Content");
    out.content = &content.AddComponent<engine::ui::RectTransform>();
    // Anchored to the upper edge of the view with the pivot at the top: when the fitter changes
    // the height, the content grows downwards and its first entry stays at the top. The height
    // given here is that of the view and serves as a start value.
    out.content->SetLayout({0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F},
                           {0.0F, CanvasUnits(0.8F * f.H)});
    auto& stack = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    stack.SetChildAlignment(platform::TextAlignment::UpperCenter);
    // The children keep the widths they bring along, 0.85 of the screen in both panels, and are
    // centred in the view, which is 0.9 wide.
    stack.SetChildControlWidth(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetSpacing(20.0F);
    // Makes the content as high as its stacked children, which gives the scroll view its range.
    // Without it the height would stay that of the view and longer content could not be scrolled
    // to its end.
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(out.content);
    scroll.SetViewport(view.GetComponent<engine::ui::RectTransform>());
    scroll.SetHorizontal(false);
    out.scrollView = &view;
    return out;
}

// Builds the statistics panel and a single inactive row that its controller receives as a prefab.
// The panel and the option menu refer to each other, and the second half of that link is set here
// because the option controller was made first.
void BuildStatistics(engine::Scene& scene, const Frame& f, MainMenu_Background_Controller& menu,
                     Brontix::OptionMenuController& options, engine::SpriteRenderer& background) {
    SlidingPanel panel = BuildSlidingPanel(scene, f, "StatisticsMenu", 30);
    auto& statistics = panel.root->AddComponent<StatisticsMenu_Controller>();
    statistics.background = &background;
    statistics.statisticsMenuX = panel.close;
    statistics.optionMenu_Controller = &options;
    statistics.content = panel.content;
    auto& close = panel.close->Owner().AddComponent<StatisticsMenuX_Controller>();
    close.statisticsMenu_Controller = &statistics;
    panel.close->OnClickEvent().AddListener(
        [handle = engine::Handle<StatisticsMenuX_Controller>(&close)] {
            if (auto* target = handle.Get()) {
                target->OnClick();
            }
        });
    // The names lead to the pictures: "time_min" loads "stat_time_min_light" and ends in
    // minTimePlayedSprite. The tests exclude each other, so an icon fills one field. A new name
    // needs a branch of its own, else its picture is looked up and dropped.
    for (const char* icon : {"games", "victories", "defeats", "percentage", "time_played",
                             "time_min", "time_max", "time_average"}) {
        const engine::Sprite* sprite = f.Art(std::string("stat_") + icon + "_light");
        const std::string name = icon;
        if (name == "games")
            statistics.gameIconSprite = sprite;
        if (name == "victories")
            statistics.victoryIconSprite = sprite;
        if (name == "defeats")
            statistics.defeatsIconSprite = sprite;
        if (name == "percentage")
            statistics.percentageOfVictoriesSprite = sprite;
        if (name == "time_played")
            statistics.timePlayedSprite = sprite;
        if (name == "time_min")
            statistics.minTimePlayedSprite = sprite;
        if (name == "time_max")
            statistics.maxTimePlayedSprite = sprite;
        if (name == "time_average")
            statistics.averageTimePlayedSprite = sprite;
    }
    // Has to come before the row is built, as the row's image takes its picture from this field.
    statistics.statisticsRowBackground = f.Art("row_background_light");

    const float rowWidth = CanvasUnits(0.85F * f.W);
    const float rowHeight = CanvasUnits(0.075F * f.H);
    GameObject& row = panel.canvas->CreateChild("StatisticsRow");
    row.AddComponent<engine::ui::RectTransform>().SetSizeDelta({rowWidth, rowHeight});
    row.AddComponent<engine::ui::Image>(statistics.statisticsRowBackground);
    auto& entry = row.AddComponent<StatisticEntry>();
    GameObject& icon = row.CreateChild("Icon");
    // Measured in row heights from the left edge: centred at 0.6 and 0.8 wide, the icon reaches
    // from 0.2 to 1.0. The label starts at 1.2 and so keeps a gap of 0.2.
    icon.AddComponent<engine::ui::RectTransform>().SetLayout({0.0F, 0.5F}, {0.0F, 0.5F},
                                                             {0.5F, 0.5F}, {rowHeight * 0.6F, 0.0F},
                                                             {rowHeight * 0.8F, rowHeight * 0.8F});
    // Created without a picture, as are the two labels without text; `entry` keeps the pointers
    // through which a row is filled.
    entry.image = &icon.AddComponent<engine::ui::Image>();
    GameObject& text = row.CreateChild("Label");
    text.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.0F, 0.0F}, {0.7F, 1.0F}, {0.0F, 0.5F}, {rowHeight * 1.2F, 0.0F}, {-rowHeight, 0.0F});
    entry.text = &text.AddComponent<engine::ui::Label>();
    entry.text->SetFontSize(34);
    entry.text->SetColor(Ink);
    entry.text->SetAlignment(platform::TextAlignment::MiddleLeft);
    GameObject& score = row.CreateChild("Score");
    // Takes the last three tenths of the row. Offset and size correction of -20 each bring its
    // right edge to 20 + 10 = 30 units from the end of the row, so right-aligned numbers do not
    // touch the border.
    score.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.7F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {-20.0F, 0.0F}, {-20.0F, 0.0F});
    entry.score = &score.AddComponent<engine::ui::Label>();
    entry.score->SetFontSize(36);
    entry.score->SetColor(Ink);
    entry.score->SetAlignment(platform::TextAlignment::MiddleRight);
    // The template stays on the panel's canvas, outside the scrolled content, so it takes no space
    // in the stack.
    row.SetActive(false);
    statistics.statisticEntryPrefab = &row;
    options.statisticsMenu_Controller = &statistics;

    menu.statisticsMenuBackground = panel.background;
    menu.statisticsMenuHeaderBackground = panel.header;
    menu.statisticsMenuHeaderText = &panel.headerText->Owner();
    menu.statisticsMenuHeaderX = &panel.close->Owner();
    menu.statisticsMenuScrollView = panel.scrollView;
}

// Builds the rules panel. Unlike the statistics, the sections are all created here, as empty
// labels whose addresses go into the controller's fields. The controller also receives the four
// start buttons.
void BuildRules(engine::Scene& scene, const Frame& f, MainMenu_Background_Controller& menu,
                Brontix::OptionMenuController& options, engine::SpriteRenderer& background,
                const MainButtons& main) {
    SlidingPanel panel = BuildSlidingPanel(scene, f, "TutorialMenu", 30);
    auto& rules = panel.root->AddComponent<TutorialMenu_Controller>();
    rules.background = &background;
    rules.tutorialMenuX = panel.close;
    rules.optionMenu_Controller = &options;
    rules.content = &panel.content->Owner();
    rules.singlePlayerButton = main.single;
    rules.multiPlayerButton = main.multi;
    rules.optionMenuButton = main.options;
    rules.brontixLogo = main.logo;
    auto& close = panel.close->Owner().AddComponent<TutorialMenuX_Controller>();
    close.tutorialMenu_Controller = &rules;
    panel.close->OnClickEvent().AddListener(
        [handle = engine::Handle<TutorialMenuX_Controller>(&close)] {
            if (auto* target = handle.Get()) {
                target->OnClick();
            }
        });
    // A list of pointers to members of the controller, in reading order. The loop makes one label
    // for an entry and stores it through `rules.*fields[i]`, so a new section needs an entry in
    // that list and no change here, as long as titles and texts still alternate.
    const auto& fields = TutorialMenu_Controller::Sections();
    GameObject& content = panel.content->Owner();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Even entries are titles, bold and centred; odd ones are the texts below them.
        const bool title = i % 2 == 0;
        GameObject& section = content.CreateChild("RulesSection" + std::to_string(i));
        section.AddComponent<engine::ui::RectTransform>().SetSizeDelta(
            {CanvasUnits(0.85F * f.W), 60.0F});
        auto& label = section.AddComponent<engine::ui::Label>();
        label.SetFontSize(title ? 40 : 30);
        label.SetStyle(title ? platform::FontStyle::Bold : platform::FontStyle::Regular);
        label.SetWrap(true);
        label.SetColor(Ink);
        label.SetAlignment(title ? platform::TextAlignment::MiddleCenter
                                 : platform::TextAlignment::UpperLeft);
        rules.*fields[i] = &label;
        // Both indices are odd, so each picture follows a text. The stack shows children in the
        // order of their creation, which puts the picture directly under its text. Inserting
        // sections earlier in the list shifts these indices, and they then have to be adjusted.
        if (i == 13 || i == 15) {
            GameObject& picture = content.CreateChild("RulesPicture" + std::to_string(i));
            const float w = CanvasUnits(0.6F * f.W);
            // Two thirds as high as wide, the proportions of a 360 by 240 picture: a width of 5.4
            // world units gives a height of 3.6.
            picture.AddComponent<engine::ui::RectTransform>().SetSizeDelta(
                {w, w * 240.0F / 360.0F});
            auto& image = picture.AddComponent<engine::ui::Image>(
                f.Art(i == 13 ? "rules_direct_card_light" : "rules_card_combination_light"));
            image.SetEnabled(false);
            (i == 13 ? rules.directCardTextImage : rules.playCardCombinationImage) = &image;
        }
    }
    // Switches off the whole content with one call after it has been filled; the panel's root,
    // which carries the controller, stays active.
    content.SetActive(false);
    options.tutorialMenu = &rules;

    menu.tutorialMenuBackground = panel.background;
    menu.tutorialMenuHeaderBackground = panel.header;
    menu.tutorialMenuHeaderText = &panel.headerText->Owner();
    menu.tutorialMenuHeaderX = &panel.close->Owner();
    menu.tutorialMenuScrollView = panel.scrollView;
    menu.tutorialMenu_Controller = &rules;
}

// Builds the dialog with new game, resume and cancel, and connects the click that opens it. The
// dialog starts half a screen below the lower edge. The same objects go to two owners of
// references: the controller on the start button, which reacts to the click, and the menu.
void BuildSinglePlayerDialog(engine::Scene& scene, const Frame& f,
                             MainMenu_Background_Controller& menu, const MainButtons& main,
                             GameObject& background) {
    GameObject& grey = Veil(scene, f, "SinglePlayerDialogGrey", 40);
    GameObject& dialog = PictureObject(scene, "SinglePlayerDialogBackground",
                                       f.Art("dialog_frame_light"), 41, f.At(0.5F, -0.5F));
    // Laid out with the group at the origin; the slides move the group with the dialog.
    GameObject& group = WorldCanvas(scene, "SinglePlayerDialogButtons", 42);
    const Vector2 size{300.0F, 50.0F};
    auto& newGame = CanvasButton(group, "SinglePlayerNewGame", {}, size, f.Art("button_light"), 34);
    auto& resume = CanvasButton(group, "SinglePlayerResume", {}, size, f.Art("button_light"), 34);
    auto& cancel = CanvasButton(group, "SinglePlayerCancel", {}, size, f.Art("button_light"), 34);
    // Without this the buttons could take clicks although the dialog is not on the screen yet.
    for (engine::ui::Button* button : {&newGame, &resume, &cancel}) {
        button->SetInteractable(false);
    }
    // The controller is added to the start button's own object, so it lives exactly as long as
    // that button.
    auto& slide = main.single->Owner().AddComponent<MainMenu_SinglePlayerButton>();
    slide.singlePlayerDialogGrey = &grey;
    slide.singlePlayerDialogBackground = &dialog;
    slide.singlePlayerDialogNewGameButton = &newGame.Owner();
    slide.singlePlayerDialogResumeButton = &resume.Owner();
    slide.singlePlayerDialogCancelButton = &cancel.Owner();
    slide.optionMenuButton = &main.options->Owner();
    slide.brontixLogo = &main.logo->Owner();
    slide.multiPlayerButton = &main.multi->Owner();
    slide.background = &background;
    main.single->OnClickEvent().AddListener(
        [handle = engine::Handle<MainMenu_SinglePlayerButton>(&slide)] {
            if (auto* target = handle.Get()) {
                target->OnClick();
            }
        });
    menu.singlePlayerDialogGrey = &grey;
    menu.singlePlayerDialogBackground = &dialog;
    menu.singlePlayerDialogNewGameButton = &newGame.Owner();
    menu.singlePlayerDialogResumeButton = &resume.Owner();
    menu.singlePlayerDialogCancelButton = &cancel.Owner();
}

// Creates veil, frame, smiley and canvas in ascending draw orders from 50 to 53 and connects them
// through the helper shared with the older scenes. The helper comes after the creation, since it
// takes references to all six parts.
void BuildConnectionError(engine::Scene& scene, const Frame& f,
                          MainMenu_Background_Controller& menu) {
    GameObject& grey = Veil(scene, f, "ConnectionErrorGrey", 50);
    GameObject& panel = PictureObject(scene, "ConnectionErrorBackground",
                                      f.Art("dialog_frame_light"), 51, f.At(0.5F, 0.5F), false);
    GameObject& smiley = PictureObject(scene, "ConnectionErrorSmiley", f.Art("connection_smiley"),
                                       52, f.At(0.5F, 0.6F), false);
    GameObject& canvas = WorldCanvas(scene, "ConnectionErrorCanvas", 53);
    auto& text =
        CanvasLabel(canvas, "ConnectionErrorText", f.At(0.5F, 0.5F), {300.0F, 100.0F}, 32, Ink);
    auto& button = CanvasButton(canvas, "ConnectionErrorButton", f.At(0.5F, 0.4F), {300.0F, 56.0F},
                                f.Art("button_light"), 34);
    WireConnectionErrorPanel(canvas, grey, panel, smiley, text, button);
    menu.connectionErrorBackground = &panel;
    menu.connectionErrorSmiley = &smiley;
    menu.connectionErrorText = &text.Owner();
    menu.connectionErrorButton = &button.Owner();
    menu.connectionErrorGrey = &grey;
}

void BuildReviewDialog(engine::Scene& scene, const Frame& f, MainMenu_Background_Controller& menu) {
    GameObject& grey = Veil(scene, f, "ReviewGrey", 60);
    GameObject& panel = PictureObject(scene, "ReviewBackground", f.Art("dialog_frame_light"), 61,
                                      f.At(0.5F, 0.5F), false);
    GameObject& group = WorldCanvas(scene, "ReviewButtons", 62);
    // Hides text and buttons by switching off the canvas component alone. The objects stay active,
    // unlike in the first-time dialog below, where the whole group is switched off, so showing the
    // two dialogs again takes different steps.
    group.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    auto& text = CanvasLabel(group, "ReviewText", f.At(0.5F, 0.55F), {300.0F, 100.0F}, 32, Ink);
    auto& cancel = CanvasButton(group, "ReviewCancel", f.At(0.5F, 0.42F), {300.0F, 50.0F},
                                f.Art("button_light"), 34);
    auto& review = CanvasButton(group, "ReviewButton", f.At(0.5F, 0.48F), {300.0F, 50.0F},
                                f.Art("button_light"), 34);
    menu.reviewGrey = &grey;
    menu.reviewBackground = &panel;
    menu.reviewText = &text.Owner();
    menu.reviewCancelButton = &cancel.Owner();
    menu.reviewButton = &review.Owner();
}

// Not laid out by the menu's start: placed here at the fitted size.
void BuildFirstTimeDialog(engine::Scene& scene, const Frame& f,
                          MainMenu_Background_Controller& menu) {
    // The last argument asks for a veil that is already scaled to the screen, because no later
    // layout step does it for this dialog.
    GameObject& grey = Veil(scene, f, "FirstTimeDialogGrey", 70, false);
    GameObject& panel =
        PictureObject(scene, "FirstTimeDialogBackground", f.Art("dialog_frame_tall_light"), 71,
                      f.At(0.5F, 0.5F), false);
    ScaleToWidth(panel, 0.9F * f.U());
    // The upper edge of the frame, from which the contents are measured downwards in column
    // widths. The frame is 0.9 columns wide and 760 / 480 times as high, so half its height is
    // 0.45 * 760 / 480 = 0.7125 columns. With H = 16 and a column of 9 the edge lies at 8 + 6.41 =
    // 14.41.
    const float top = 0.5F * f.H + 0.45F * f.U() * 760.0F / 480.0F;
    GameObject& group = WorldCanvas(scene, "FirstTimeDialogButtons", 72);
    auto& message = CanvasLabel(group, "FirstTimeDialogMessage", {0.5F * f.W, top - 0.3F * f.U()},
                                {CanvasUnits(0.78F * f.U()), CanvasUnits(0.45F * f.U())}, 30, Ink);
    const float width = 0.7F * f.U();
    // A button is 0.7 * 96 / 400 = 0.168 columns high and the rows are 0.2 apart, which leaves
    // 0.032 between them. The last one ends 1.124 columns below the edge, well inside the frame's
    // height of 1.425.
    auto& video = WideButton(f, group, "FirstTimeDialogVideo", {0.5F * f.W, top - 0.64F * f.U()},
                             width, "button_light", 96.0F / 400.0F);
    auto& rules = WideButton(f, group, "FirstTimeDialogRules", {0.5F * f.W, top - 0.84F * f.U()},
                             width, "button_light", 96.0F / 400.0F);
    auto& cancel = WideButton(f, group, "FirstTimeDialogCancel", {0.5F * f.W, top - 1.04F * f.U()},
                              width, "button_light", 96.0F / 400.0F);
    group.SetActive(false);
    menu.firstTimeDialogGrey = &grey;
    menu.firstTimeDialogBackground = &panel;
    menu.firstTimeDialogMessage = &message.Owner();
    menu.firstTimeDialogCancelButton = &cancel.Owner();
    menu.firstTimeDialogVideoButton = &video.Owner();
    menu.firstTimeDialogTutorialButton = &rules.Owner();
}

// The older lobby's pictures and labels: laid out by the menu's start and parked off screen or
// hidden; the older online client brings them to life.
void BuildLobbyPictures(engine::Scene& scene, const Frame& f,
                        MainMenu_Background_Controller& menu) {
    // Serves as a common start position for parts that the menu moves later; their places here are
    // not final.
    const Vector2 centre = f.At(0.5F, 0.5F);
    menu.multiPlayerGrey = &Veil(scene, f, "MultiPlayerGrey", 80);
    menu.loadingIcon =
        &PictureObject(scene, "LoadingIcon", f.Art("loading_en_0"), 81, centre, false);
    auto& loading = menu.loadingIcon->AddComponent<Brontix::LoadingIconController>();
    loading.waitTime = 0.1F;
    // Fills one list per language with the frames _0 to _7. The lists run in parallel, so an index
    // means the same step of the animation in each language. A language with fewer frames would
    // break that.
    for (int i = 0; i < 8; ++i) {
        const std::string frame = "_" + std::to_string(i);
        loading.sprites_en.push_back(f.Art("loading_en" + frame));
        loading.sprites_de.push_back(f.Art("loading_de" + frame));
        loading.sprites_es.push_back(f.Art("loading_es" + frame));
        loading.sprites_it.push_back(f.Art("loading_it" + frame));
        loading.sprites_fr.push_back(f.Art("loading_fr" + frame));
        loading.sprites_pt.push_back(f.Art("loading_pt" + frame));
    }

    // The form moves as a group to the background's place and its parts keep their places on
    // it, so they are made with the group already there (at no offset from it).
    GameObject& form = scene.CreateObject("NewAccountForm");
    form.Transform().SetPosition({centre.x, centre.y, 0.0F});
    menu.newAccountForm = &form;
    menu.newAccountFormBackground = &PictureChild(form, "NewAccountFormBackground",
                                                  f.Art("dialog_frame_light"), 82, centre, false);
    GameObject& formCanvas = WorldCanvasChild(form, "NewAccountFormCanvas", 83);
    const Vector2 small{200.0F, 40.0F};
    // The menu stores game objects and not components, hence the Owner call on buttons and labels
    // throughout this builder.
    menu.newAccountFormCancelButton =
        &CanvasButton(formCanvas, "NewAccountFormCancel", centre, small, f.Art("button_light"), 30)
             .Owner();
    menu.newAccountFormCreateButton =
        &CanvasButton(formCanvas, "NewAccountFormCreate", centre, small, f.Art("button_light"), 30)
             .Owner();
    menu.newAccountFormInputField =
        &CanvasLabel(formCanvas, "NewAccountFormInput", centre, small, 30, Ink).Owner();
    menu.newAccountFormTitle =
        &CanvasLabel(formCanvas, "NewAccountFormTitle", centre, small, 36, Ink).Owner();
    menu.newAccountFormExplainingText =
        &CanvasLabel(formCanvas, "NewAccountFormExplaining", centre, small, 28, Ink).Owner();

    GameObject& error =
        PictureObject(scene, "ErrorMessage", f.Art("dialog_frame_light"), 84, centre, false);
    // A child of the message picture, so its text moves along with the picture; the menu receives
    // the picture alone.
    GameObject& errorCanvas = WorldCanvasChild(error, "ErrorMessageCanvas", 85);
    CanvasLabel(errorCanvas, "ErrorMessageText", centre, small, 30, Ink);
    menu.errorMessage = &error;

    // This group stays at the origin and its children are placed at the screen centre, unlike the
    // account form above, whose group itself stands at the centre.
    GameObject& overview = scene.CreateObject("MultiPlayerMenu");
    menu.multiPlayerMenu = &overview;
    menu.multiPlayerMenuBackground =
        &PictureChild(overview, "MultiPlayerMenuBackground",
                      SixteenUnitsTall(*f.runtime, "menu_background_light"), 86, centre, false);
    menu.multiPlayerMenuHeader = &PictureChild(overview, "MultiPlayerMenuHeader",
                                               f.Art("panel_header_light"), 87, centre, false);
    // The layout keeps its height: the header's strip.
    menu.multiPlayerMenuX = &PictureChild(overview, "MultiPlayerMenuX", f.Art("icon_back_light"),
                                          88, f.At(0.5F, 0.95F), false);
    GameObject& overviewCanvas = WorldCanvasChild(overview, "MultiPlayerScrollViewCanvas", 88);
    menu.multiPlayerScrollViewCanvas = &overviewCanvas;
    GameObject& overviewScroll = overviewCanvas.CreateChild("MultiPlayerScrollView");
    overviewScroll.AddComponent<engine::ui::RectTransform>();
    menu.multiPlayerScrollView = &overviewScroll;

    // The layout places the search panel's parts about the group's centre (its origin here);
    // the others keep their places at it.
    GameObject& search = scene.CreateObject("SearchPlayerMenu");
    menu.searchPlayerMenu = &search;
    menu.searchPlayerMenuBackground =
        &PictureChild(search, "SearchPlayerMenuBackground",
                      SixteenUnitsTall(*f.runtime, "menu_background_light"), 89, {}, false);
    menu.searchPlayerMenuHeader =
        &PictureChild(search, "SearchPlayerMenuHeader", f.Art("panel_header_light"), 90, {}, false);
    // The layout's scale step for the search button is written for a button drawn at its own
    // size from a scale of 2 / 0.0205² inside a holder of the inverse scale (a half-scale element
    // of a canvas inside a canvas); so it is held here, and comes out at three quarters of the
    // input bar's height.
    constexpr float holderScale =
        Marrowgate::UI::olderCanvasUnit * Marrowgate::UI::olderCanvasUnit / 2.0F;
    GameObject& searchButtonHolder = search.CreateChild("SearchPlayerMenuSearchButtonHolder");
    searchButtonHolder.Transform().SetLocalScale({holderScale, holderScale, 1.0F});
    menu.searchPlayerMenuSearchButton =
        &PictureChild(searchButtonHolder, "SearchPlayerMenuSearchButton",
                      f.Art("icon_search_light"), 91, {}, false);
    menu.searchPlayerMenuSearchButton->Transform().SetLocalScale(
        {1.0F / holderScale, 1.0F / holderScale, 1.0F});
    menu.searchInputBackground =
        &PictureChild(search, "SearchInputBackground", f.Art("input_field_light"), 91, {}, false);
    menu.searchBackArrow =
        &PictureChild(search, "SearchBackArrow", f.Art("icon_back_light"), 91, {}, false);
    GameObject& searchCanvas = WorldCanvasChild(search, "SearchPlayerMenuCanvas", 92);
    menu.searchPlayerMenuCanvas = &searchCanvas;
    menu.searchPlayerMenuTitle =
        &CanvasLabel(searchCanvas, "SearchPlayerMenuTitle", centre, small, 36, White).Owner();
    // The input field is itself a label object and carries two child labels, the placeholder first
    // and the typed text second.
    GameObject& field =
        CanvasLabel(searchCanvas, "SearchPlayerInputField", centre, small, 30, Ink).Owner();
    for (const char* part : {"Placeholder", "Text"}) {
        GameObject& child = field.CreateChild(part);
        child.AddComponent<engine::ui::RectTransform>();
        child.AddComponent<engine::ui::Label>().SetColor(Ink);
    }
    menu.serachPlayerMenuInputField = &field;
    // The pictures above were hidden one by one, but that does not reach the text and buttons,
    // which are drawn by their canvases. These four are therefore switched off as well, by
    // component, so their objects stay active for the layout.
    for (GameObject* canvas : {&formCanvas, &errorCanvas, &overviewCanvas, &searchCanvas}) {
        canvas->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    }
}

}  // namespace

// Entry point of the scene. It creates the shared service objects, the camera and the background,
// then the menu controller, and lastly the builders in the order of their dependencies.
void Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    scene.CreateObject("StaticValues").AddComponent<Marrowgate::Helpers::StaticValues>();
    scene.CreateObject("FirebaseUtil").AddComponent<FirebaseUtil>();
    scene.CreateObject("Sound").AddComponent<Marrowgate::Controllers::SoundController>();

    const engine::Sprite* felt = SixteenUnitsTall(runtime, "menu_background_light");
    // The picture's size at scale 1 is the basis for the fitted extent. If the picture is not
    // found, 9 by 16 is used instead, so the frame still has a usable size and the proportions of
    // a portrait screen.
    const Vector2 atOne = felt != nullptr ? felt->WorldSize() : Vector2{9.0F, 16.0F};
    const Vector2 extent = FittedExtent(runtime, atOne);
    const Frame f{&runtime, extent.x, extent.y};

    GameObject& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
    auto& lens = camera.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height: 8 for a frame 16 high.
    lens.SetOrthographicSize(extent.y / 2.0F);
    lens.SetBackground({0.0F, 0.0F, 0.0F, 1.0F});
    GameObject& background = PictureObject(scene, "Background", felt, 0, {});
    GameObject& title =
        PictureObject(scene, "ZumbraTitleLogo", f.Art("menu_logo_light"), 1, f.At(0.5F, 0.76F));
    ScaleToWidth(title, 0.86F * f.U());

    GameObject& driver = scene.CreateObject("MainMenu_Background_Controller");
    // Has to exist before the builders run, since they write their objects straight into its
    // fields.
    auto& menu = driver.AddComponent<MainMenu_Background_Controller>();
    menu.background = &background;
    menu.mCamera = &camera;
    menu.zumbraTitleLogo = &title;

    // The start buttons come first, as the option menu, the rules and the single-player dialog
    // take pointers to them. The option controller follows, before the two panels that link
    // themselves to it.
    const MainButtons main = BuildMainButtons(scene, f, menu);
    Brontix::OptionMenuController& options = BuildOptions(scene, f, menu, main);
    // Relies on the background object having a sprite renderer, since the pointer is used without
    // a check. The two sliding panels take the renderer, the single-player dialog the object.
    auto& backgroundPicture = *background.GetComponent<engine::SpriteRenderer>();
    BuildStatistics(scene, f, menu, options, backgroundPicture);
    BuildRules(scene, f, menu, options, backgroundPicture, main);
    BuildSinglePlayerDialog(scene, f, menu, main, background);
    BuildConnectionError(scene, f, menu);
    BuildReviewDialog(scene, f, menu);
    BuildFirstTimeDialog(scene, f, menu);
    BuildLobbyPictures(scene, f, menu);
    // Comes last, as it receives the menu with its fields already filled by the builders above.
    olderonline::BuildOlderLobby(scene, menu);
}

}  // namespace zumbra::scenes::mainmenu
