#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/helpers/SafeArea.h"
#include "table/abstract/IPlayerGameController.h"

namespace Marrowgate::Controllers {

class AnimationController;

// The game header of the table: the game number and the round of the current game, the name of
// the side to move in the accent colour with its turn arrow, and the announcement popup when a
// new game or a new round begins. Game and Round start at 1 with each table scene; Round is
// derived from the cards left in the deck (zumbra::rules::RoundOf) and never goes down within a
// game. Driven by the running table controller.
class GameOverviewControllerCustom : public engine::Component {
public:
    static constexpr engine::Color ActiveNameColor{0.4F, 0.79F, 0.63F, 1.0F};
    static constexpr engine::Color NameColor{1.0F, 1.0F, 1.0F, 1.0F};

    engine::Handle<Marrowgate::Helpers::SafeArea> safeArea;
    engine::Handle<engine::ui::RectTransform> enemyArea;
    engine::Handle<engine::ui::RectTransform> playerArea;
    engine::Handle<engine::ui::Label> gameLabel;
    engine::Handle<engine::ui::Label> roundLabel;
    engine::Handle<AnimationController> animationController;
    engine::Handle<engine::ui::Label> PlayerName;
    engine::Handle<engine::ui::Label> EnemyName;
    engine::Handle<engine::GameObject> PlayerNameTurnArrow;
    engine::Handle<engine::GameObject> EnemyNameTurnArrow;
    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;
    std::int32_t Game = 1;
    std::int32_t Round = 1;

    void SetAnimation_Controller(engine::Handle<AnimationController> controller);
    void SetSinglePlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void SetMultiPlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);

    // A new game begins: Game + 1, the announcement of its round 1, Round = 1. The labels
    // follow at the next UpdateGameOverview.
    void NextRound();
    // Recomputes the round from the table's deck (announcing a later round), colours the names
    // and arrows for the side to move and writes both labels.
    void UpdateGameOverview();
    void SetTurnArrow(bool isMyTurn);
    void HideAnnouncementBanner() {}

private:
    void ShowTurn(bool isMyTurn);
    void Announce(int round);
};

}  // namespace Marrowgate::Controllers
