#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "table/rules/Statistics.h"

namespace Brontix {
class OptionMenuController;
}
class StatisticEntry;

// The older statistics panel of "MainMenu": builds its rows one frame after it starts (from the
// record as it is then; not refreshed while the scene stays), then only slides in (show) and out
// (hide). Its close button takes no taps while it slides in; the options panel's buttons stay
// off until it has slid out.
class StatisticsMenu_Controller : public engine::Component {
public:
    // Scene data.
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::ui::Button> statisticsMenuX;
    engine::Handle<Brontix::OptionMenuController> optionMenu_Controller;
    int animationSpeed = 20;
    engine::Handle<engine::ui::RectTransform> content;
    float y_pos = 0.0f;
    const engine::Sprite* statisticsRowBackground = nullptr;
    const engine::Sprite* gameIconSprite = nullptr;
    const engine::Sprite* victoryIconSprite = nullptr;
    const engine::Sprite* defeatsIconSprite = nullptr;
    const engine::Sprite* percentageOfVictoriesSprite = nullptr;
    const engine::Sprite* timePlayedSprite = nullptr;
    const engine::Sprite* minTimePlayedSprite = nullptr;
    const engine::Sprite* maxTimePlayedSprite = nullptr;
    const engine::Sprite* averageTimePlayedSprite = nullptr;
    engine::Handle<engine::GameObject> statisticEntryPrefab;

    zumbra::rules::Statistics statistics;
    std::string amountOfGames, wins, loses, winLosePercentage, timePlayed, minTimePlayed,
        maxTimePlayed, averageTimePlayed;

    // The slide routines; their host may be another component (the close button's).
    [[nodiscard]] engine::Routine show();
    [[nodiscard]] engine::Routine hide();

protected:
    void Start() override;

private:
    engine::Routine BuildRows();
    // A copy of the row template under the content, active; null without either.
    [[nodiscard]] StatisticEntry* NewEntry();
    void AddRow(const engine::Sprite* icon, std::string text, std::string score);
    void AddSpacer();
};

// The older statistics panel's close button.
class StatisticsMenuX_Controller : public engine::Component {
public:
    engine::Handle<StatisticsMenu_Controller> statisticsMenu_Controller;
    // Bound to the close button: the click sound, then the panel's hide on this component.
    void OnClick();
};
