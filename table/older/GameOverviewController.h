#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "table/abstract/IPlayerGameController.h"

class Animation_Controller;

namespace Brontix {

// The older game header: game and round labels, the names coloured by whose turn it is with one
// turn arrow drawn beside the side to move, and the announcement banner that slides across the
// table when a game or a later round begins. The older tables call it directly.
class GameOverviewController : public engine::Component {
public:
    static constexpr engine::Color TurnColour{0.4F, 0.79F, 0.63F, 1.0F};
    static constexpr engine::Color OtherColour{1.0F, 1.0F, 1.0F, 1.0F};

    // Scene data.
    engine::Handle<engine::ui::Label> gameLabel, roundLabel;
    engine::Handle<engine::GameObject> announcementBanner;
    engine::Handle<engine::ui::Label> announcementBannerRoundLabel, announcementBannerGameLabel;
    // Set by the table driver.
    engine::Handle<Animation_Controller> animation_Controller;
    engine::Handle<engine::ui::Label> PlayerName, EnemyName;
    engine::Handle<engine::SpriteRenderer> PlayerNameTurnArrow, EnemyNameTurnArrow;
    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;
    int Game = 1;
    // The last round announced in this game.
    int Round = 1;

    // 1 while 30 or more cards are undealt, else 6 − undealt ÷ 6.
    [[nodiscard]] static int RoundOf(std::size_t undealt);

    // After every deal, move and load: announces a later round once, recolours, rewrites labels.
    void UpdateGameOverview();
    // A new game of the match: announces it with round 1.
    void NextRound();
    void HideAnnouncementBanner();
    void SetTurnArrow(bool isMyTurn);
    [[nodiscard]] engine::GameObject* AnnouncementBanner() const {
        return announcementBanner.Get();
    }

    void SetAnimation_Controller(engine::Handle<Animation_Controller> controller) {
        animation_Controller = controller;
    }
    void SetSinglePlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller) {
        playerGameController = controller;
    }
    void SetMultiPlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller) {
        playerGameController = controller;
    }

private:
    void Announce(int round);
};

}  // namespace Brontix
