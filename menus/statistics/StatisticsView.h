#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "menus/statistics/StatisticsTexts.h"
#include "table/rules/Statistics.h"

namespace Marrowgate::UI::Views {

// The newer statistics screen of "Menu": fills its labels when it starts, from the record as it
// was when the menu scene loaded.
class StatisticsView : public engine::Component {
public:
    using Label = engine::Handle<engine::ui::Label>;
    // Scene data.
    Label gamesText, gamesScore, victoriesText, victoriesScore, defeatsText, defeatsScore,
        winPercentageText, winPercentageScore, timePlayedText, timePlayedScore, maximumText,
        maximumScore, minimumText, minumumScore, averageText, averageScore, statisticsHeader;

    // Read at start.
    zumbra::rules::Statistics statistics;
    std::string amountOfGames, wins, loses, winLosePercentage, timePlayed, minTimePlayed,
        maxTimePlayed, averageTimePlayed;

    // The screen's options button.
    void OpenSettings();

protected:
    void Start() override;
};

}  // namespace Marrowgate::UI::Views
