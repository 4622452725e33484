/*
 * Builds the statistics and rules screens, which share one shell and differ in their content.
 * BuildScreen makes the shell, hides it and binds it to the navigator, so that a message shows it
 * and the main menu message hides it again. Each public builder then attaches its view component,
 * hands it the title, binds the options button to the view's OpenSettings and creates the labels
 * the view will fill. Tables of member pointers tie each created label to its field in the view.
 */
#include <array>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/rules/TutorialView.h"
#include "menus/statistics/StatisticsView.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace zumbra::scenes::menu {

namespace {

using engine::ui::Label;
using Marrowgate::UI::Views::StatisticsView;
using Marrowgate::UI::Views::TutorialView;
using platform::TextAlignment;

// Centre of the header band within the panel. At 96 high the band spans 254 to 350, below the
// panel's upper edge at 370, and the content of both screens starts beneath 254.
constexpr float headerY = 302.0f;

// A full-screen screen over the main menu: the felt, the tall panel, the header band with its
// title, a back button (to the main menu) and an options button.
struct Screen {
    // The pieces a builder goes on working with: view takes the screen's component, panel is the
    // parent of its content, title and options are wired to the component. The pointers are not
    // owning; the objects belong to the scene.
    engine::GameObject* view;
    engine::GameObject* panel;
    Label* title;
    engine::ui::Button* options;
};

// Builds the shell and returns it inactive. The openMessage must be the same text the opening
// button sends, such as kNavigateRules in the option menu, or the screen will not appear.
Screen BuildScreen(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator,
                   std::string name, std::string_view openMessage) {
    engine::Runtime& runtime = canvas.GetRuntime();
    engine::GameObject& view = Stretched(canvas, std::move(name));
    auto& backdrop = AddImage(view, Themed(runtime, "menu_background"), true);
    backdrop.SetBlocksWorldInput(true);
    backdrop.SetBackdrop(true);
    engine::GameObject& panel = Element(view, "Panel", {0.0f, 25.0f}, {480.0f, 740.0f});
    AddImage(panel, Themed(runtime, "dialog_frame_tall"), true);
    engine::GameObject& header = Element(panel, "Header", {0.0f, headerY}, {480.0f, 96.0f});
    AddImage(header, Themed(runtime, "panel_header"));
    // The title is 300 wide and so ends at 150 on either side, exactly where the 72 wide icon
    // buttons centred at -186 and 186 begin. A wider title would run under them.
    engine::GameObject& titleObject = Element(header, "Title", {0.0f, 4.0f}, {300.0f, 70.0f});
    Label& title = AddLabel(titleObject, 34, headerInk, TextAlignment::MiddleCenter, true);
    title.SetBestFit(true);
    title.SetBestFitMinSize(14);
    title.SetBestFitMaxSize(34);

    auto& back = AddIconButton(runtime, header, "BackButton", "back", {-186.0f, 4.0f}, 72.0f);
    engine::ui::BindNavigation(back, std::string(kNavigateMainMenu));
    auto& options =
        AddIconButton(runtime, header, "SettingsButton", "options", {186.0f, 4.0f}, 72.0f);

    // The opening message shows this view and the main menu message hides it. Both screens listen
    // to the main menu message, so one back button press hides whichever is open.
    navigator.Bind(std::string(openMessage), view, true);
    navigator.Bind(std::string(kNavigateMainMenu), view, false);
    view.SetActive(false);
    return {&view, &panel, &title, &options};
}

// One line of the statistics list: the icon's sprite name and the two StatisticsView fields that
// receive its caption and its value label.
struct StatisticsRow {
    const char* icon;
    StatisticsView::Label StatisticsView::*text;
    StatisticsView::Label StatisticsView::*score;
};

constexpr std::array<StatisticsRow, 8> statisticsRows{{
    {"stat_games", &StatisticsView::gamesText, &StatisticsView::gamesScore},
    {"stat_victories", &StatisticsView::victoriesText, &StatisticsView::victoriesScore},
    {"stat_defeats", &StatisticsView::defeatsText, &StatisticsView::defeatsScore},
    {"stat_percentage", &StatisticsView::winPercentageText, &StatisticsView::winPercentageScore},
    {"stat_time_played", &StatisticsView::timePlayedText, &StatisticsView::timePlayedScore},
    {"stat_time_min", &StatisticsView::minimumText, &StatisticsView::minumumScore},
    {"stat_time_max", &StatisticsView::maximumText, &StatisticsView::maximumScore},
    {"stat_time_average", &StatisticsView::averageText, &StatisticsView::averageScore},
}};

}  // namespace

void BuildStatisticsScreen(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator) {
    engine::Runtime& runtime = canvas.GetRuntime();
    Screen screen = BuildScreen(canvas, navigator, "StatisticsScreen", kNavigateStatistics);
    auto& view = screen.view->AddComponent<StatisticsView>();
    view.statisticsHeader = screen.title;
    // The shell cannot bind this button itself, because the handler belongs to the view component
    // that is added only here.
    screen.options->OnClickEvent().AddBound(view, &StatisticsView::OpenSettings);

    // Eight rows of 64 start at 204 and step down by 72, so the last is centred at 204 - 7 * 72 =
    // -300 and ends at -332, inside the panel's lower edge at -370. The first row's top, 236,
    // stays below the header.
    float y = 204.0f;
    int index = 0;
    for (const StatisticsRow& row : statisticsRows) {
        // The number is taken once per row, so the row and its labels share it: Row0, Row0Text and
        // Row0Score.
        const std::string name = "Row" + std::to_string(index++);
        engine::GameObject& rowObject = Element(*screen.panel, name, {0.0f, y}, {440.0f, 64.0f});
        AddImage(rowObject, Themed(runtime, "row_background"));
        AddImage(Element(rowObject, "Icon", {-180.0f, 0.0f}, {52.0f, 52.0f}),
                 Themed(runtime, row.icon));
        // Across the 440 wide row the icon spans -206 to -154, the caption -145 to 85 and the
        // score 90 to 210, so widening one means moving its neighbour.
        engine::GameObject& text =
            Element(rowObject, name + "Text", {-30.0f, 0.0f}, {230.0f, 52.0f});
        Label& caption = AddLabel(text, 22, panelInkLight, TextAlignment::MiddleLeft);
        caption.SetBestFit(true);
        caption.SetBestFitMinSize(12);
        caption.SetBestFitMaxSize(22);
        // Writes the label into the field named by the table; for the first row this is
        // view.gamesText = &caption.
        view.*(row.text) = &caption;
        engine::GameObject& score =
            Element(rowObject, name + "Score", {150.0f, 0.0f}, {120.0f, 52.0f});
        view.*(row.score) = &AddLabel(score, 22, panelInkLight, TextAlignment::MiddleRight, true);
        y -= 72.0f;
    }
}

void BuildRulesScreen(engine::GameObject& canvas, engine::ui::ViewNavigator& navigator) {
    engine::Runtime& runtime = canvas.GetRuntime();
    Screen screen = BuildScreen(canvas, navigator, "RulesScreen", kNavigateRules);
    auto& view = screen.view->AddComponent<TutorialView>();
    view.header = screen.title;
    screen.options->OnClickEvent().AddBound(view, &TutorialView::OpenSettings);

    // The scroll area spans 243 to -347, between the header's lower edge at 254 and the panel's at
    // -370.
    engine::GameObject& scrollObject =
        Element(*screen.panel, "RulesScroll", {0.0f, -52.0f}, {440.0f, 590.0f});
    auto& scroll = scrollObject.AddComponent<engine::ui::ScrollRect>();
    // Drags anywhere in the scroll area land on a picture: make the viewport itself hittable.
    auto& viewport = AddImage(scrollObject, nullptr, true);
    // Zero alpha keeps the hit area invisible, so the panel behind it still shows.
    viewport.SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    engine::GameObject& content = scrollObject.CreateChild("Content");
    auto& contentRect = content.AddComponent<engine::ui::RectTransform>();
    // Stretched along the viewport's top edge with its pivot at the top, so the content grows
    // downward as its height increases and the first section stays at the top.
    contentRect.SetLayout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetPadding({12.0f, 12.0f, 8.0f, 16.0f});
    layout.SetSpacing(6.0f);
    // The group sets the children's heights and the fitter sizes the content to their sum, which
    // gives the scroll its range. Without them the content would keep its height of zero.
    layout.SetChildControlHeight(true);
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&contentRect);

    using Field = TutorialView::Label TutorialView::*;
    // Title and text fields of each section, in reading order. The pictures below are matched to
    // them by index, so a section inserted here needs an entry at the same place there.
    const std::array<std::array<Field, 2>, 8> sections{{
        {&TutorialView::objectiveTitle, &TutorialView::objectiveText},
        {&TutorialView::cardsTitle, &TutorialView::cardsText},
        {&TutorialView::gameplayTitle, &TutorialView::gameplayText},
        {&TutorialView::playTitle, &TutorialView::playText},
        {&TutorialView::scoresTitle, &TutorialView::scoresText},
        {&TutorialView::zumbraTitle, &TutorialView::zumbraText},
        {&TutorialView::directTitle, &TutorialView::directText},
        {&TutorialView::cardCombinationTitle, &TutorialView::cardCombinationText},
    }};
    const std::array<const char*, 8> pictures{nullptr,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              "rules_direct_card",
                                              "rules_card_combination"};
    // Names count from 1 while the arrays count from 0: i = 6 gives RulesTitle7, RulesText7 and
    // RulesPicture7 with the direct card picture.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // The position is left empty and the height of 30 is provisional, since the layout group
        // places the children and sets their heights.
        engine::GameObject& title = Element(content, "RulesTitle" + number, {}, {400.0f, 30.0f});
        view.*(sections[i][0]) =
            &AddLabel(title, 24, panelInkLight, TextAlignment::LowerLeft, true);
        engine::GameObject& text = Element(content, "RulesText" + number, {}, {400.0f, 30.0f});
        view.*(sections[i][1]) = &AddLabel(text, 18, panelInkLight, TextAlignment::UpperLeft);
        if (pictures[i] != nullptr) {
            engine::GameObject& picture =
                Element(content, "RulesPicture" + number, {}, {400.0f, 180.0f});
            AddImage(picture, Themed(runtime, pictures[i])).SetPreserveAspect(true);
            // The group would otherwise take the height from the picture itself; the preferred 180
            // keeps it fixed, and the preserved aspect fits the sprite inside without distortion.
            picture.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(180.0f);
        }
    }
}

}  // namespace zumbra::scenes::menu
