/*
 * Loads the stored statistics on start, keeps both the record and its texts in the view, and
 * writes captions and values to the labels.
 */
#include "menus/statistics/StatisticsView.h"

#include "engine/Runtime.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Views {

void StatisticsView::Start() {
    engine::Runtime& runtime = GetRuntime();
    // This has to come first, because the value labels below are filled from the fields it sets.
    // The record lands in `statistics`, which keeps its initial state when nothing is stored.
    KeepStatisticsTexts(*this, ReadStatisticsTexts(Preferences(runtime), statistics));

    const Helpers::StaticTexts& texts = Texts(runtime);
    SetText(gamesText, texts.GetGamesString());
    SetText(gamesScore, amountOfGames);
    SetText(victoriesText, texts.GetVictoriesString());
    SetText(victoriesScore, wins);
    SetText(defeatsText, texts.GetDefeatsString());
    SetText(defeatsScore, loses);
    SetText(winPercentageText, texts.GetPercentageOfVictoriesString());
    SetText(winPercentageScore, winLosePercentage);
    SetText(timePlayedText, texts.GetTimePlayedString());
    SetText(timePlayedScore, timePlayed);
    SetText(maximumText, texts.GetMaxTimePlayedString());
    SetText(maximumScore, maxTimePlayed);
    // Maximum is shown before minimum here, the reverse of the field order, so each value is
    // picked by name.
    SetText(minimumText, texts.GetMinTimePlayedString());
    SetText(minumumScore, minTimePlayed);
    SetText(averageText, texts.GetAverageTimePlayedString());
    SetText(averageScore, averageTimePlayed);
    SetText(statisticsHeader, texts.GetStatisticsString());
}

void StatisticsView::OpenSettings() {
    ShowPopup(GetRuntime(), "PopupOptionMenu");
}

}  // namespace Marrowgate::UI::Views
