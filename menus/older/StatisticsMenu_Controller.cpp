/*
 * Fills the older statistics panel with rows and slides it in and out. Start launches BuildRows,
 * which waits a frame, sizes the scrolled content, turns the stored record into texts and then
 * adds copies of the row template. The show and hide routines move the component's owner with
 * GlidePanel and switch the close button at opposite ends: on after the slide in, off before the
 * slide out. When hide is done it hands control back to the options panel.
 */
#include "menus/older/StatisticsMenu_Controller.h"

#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/older/OptionMenuController.h"
#include "menus/older/PanelGlide.h"
#include "menus/older/StatisticEntry.h"
#include "menus/statistics/StatisticsTexts.h"

namespace {

using Marrowgate::UI::GlidePanel;
using Marrowgate::UI::WorldHeight;
using Marrowgate::UI::WorldPosition;

}  // namespace

void StatisticsMenu_Controller::Start() {
    StartRoutine(BuildRows());
}

engine::Routine StatisticsMenu_Controller::BuildRows() {
    co_await engine::NextFrame();
    engine::Runtime& runtime = GetRuntime();
    const float backgroundHeight = WorldHeight(background.Get());
    y_pos = WorldPosition(background.Get()).y + backgroundHeight * 0.5f;
    if (auto* rect = content.Get()) {
        // The world height is turned into canvas units before the fixed 75 is added: a background
        // 10 high gives 10 × 0.81 / 0.0205 + 75, about 470.
        rect->SetSizeDelta(
            {0.0f, backgroundHeight * 0.81f / Marrowgate::UI::worldPerCanvasUnit + 75.0f});
    }

    // The text members must be filled before the rows are added, since AddRow takes them by value
    // and a later change would not reach the rows.
    Marrowgate::UI::KeepStatisticsTexts(
        *this,
        Marrowgate::UI::ReadStatisticsTexts(Marrowgate::UI::Preferences(runtime), statistics));

    const Marrowgate::Helpers::StaticTexts& texts = Marrowgate::UI::Texts(runtime);
    // The order of these calls is the order in which the copies are created under the content:
    // four rows of counts, four of times, with spacers around and between them.
    AddSpacer();
    AddRow(gameIconSprite, texts.GetGamesString(), amountOfGames);
    AddRow(victoryIconSprite, texts.GetVictoriesString(), wins);
    AddRow(defeatsIconSprite, texts.GetDefeatsString(), loses);
    AddRow(percentageOfVictoriesSprite, texts.GetPercentageOfVictoriesString(), winLosePercentage);
    AddSpacer();
    AddRow(timePlayedSprite, texts.GetTimePlayedString(), timePlayed);
    AddRow(minTimePlayedSprite, texts.GetMinTimePlayedString(), minTimePlayed);
    AddRow(maxTimePlayedSprite, texts.GetMaxTimePlayedString(), maxTimePlayed);
    AddRow(averageTimePlayedSprite, texts.GetAverageTimePlayedString(), averageTimePlayed);
    AddSpacer();
    AddSpacer();
}

StatisticEntry* StatisticsMenu_Controller::NewEntry() {
    engine::GameObject* prefab = statisticEntryPrefab.Get();
    engine::ui::RectTransform* parent = content.Get();
    if (prefab == nullptr || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject& row = engine::Instantiate(*prefab, &parent->Owner());
    // Makes the copy visible even when the template itself is kept inactive.
    row.SetActive(true);
    // Null as well if the template carries no StatisticEntry; AddRow and AddSpacer then do nothing
    // more.
    return row.GetComponent<StatisticEntry>();
}

void StatisticsMenu_Controller::AddRow(const engine::Sprite* icon, std::string text,
                                       std::string score) {
    if (StatisticEntry* entry = NewEntry()) {
        entry->Init(icon, std::move(text), std::move(score));
    }
}

void StatisticsMenu_Controller::AddSpacer() {
    if (StatisticEntry* entry = NewEntry()) {
        entry->Clear();
    }
}

engine::Routine StatisticsMenu_Controller::show() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogScreenView(runtime, "Statistics Menu");
    Marrowgate::UI::LogAnalyticsEvent(runtime, "Viewed Statistics");
    // The target is read once, so a background that moves during the slide is not followed.
    const engine::Vector3 target = WorldPosition(background.Get());
    co_await GlidePanel(Owner().GetHandle(), target, animationSpeed);
    co_await engine::NextFrame();
    if (auto* close = statisticsMenuX.Get()) {
        close->SetInteractable(true);
    }
}

engine::Routine StatisticsMenu_Controller::hide() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogScreenView(runtime, "Main Menu");
    if (auto* close = statisticsMenuX.Get()) {
        // Off before the slide begins, so a second tap cannot start another hide beside this one.
        close->SetInteractable(false);
    }
    const engine::Vector3 backgroundAt = WorldPosition(background.Get());
    // Half the background's height below zero: a height of 10 gives y -5, while x stays in line
    // with the background.
    const engine::Vector3 target{backgroundAt.x, -0.5f * WorldHeight(background.Get()), 0.0f};
    co_await GlidePanel(Owner().GetHandle(), target, animationSpeed);
    co_await engine::NextFrame();
    if (auto* options = optionMenu_Controller.Get()) {
        // This waits for the end of the slide, so the options buttons do not take taps while the
        // panel is still moving over them.
        options->EnableButtons(true);
    }
    if (auto* rect = content.Get()) {
        // Undoes any scrolling once the panel is out, so the next show begins from the content's
        // starting position.
        rect->Owner().Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void StatisticsMenuX_Controller::OnClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
    if (auto* panel = statisticsMenu_Controller.Get()) {
        StartRoutine(panel->hide());
    }
}
