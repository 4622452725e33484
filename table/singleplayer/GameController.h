#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/TableEvents.h"
#include "table/singleplayer/DynamicUiComponent.h"

namespace Marrowgate::Controllers {

class AnimationController;
class GameOverviewControllerCustom;
class MultiPlayerGameController;
class SinglePlayerGameController;

// The driver of the table scene "Game": it registers itself as the scene's driver
// (GameController::Instance, a weak handle: absent once its scene is gone), resolves the card
// pictures of both themes when it wakes, and when it starts places the reference card under the
// header, writes the names and score captions, wires the places, cards, animation controller,
// header, capture pile and time label into the single-player table controller (switched on
// only now) with a fresh computer opponent, and resumes the saved match or starts a new one.
// With "Multiplayer" 1 it switches on the online table controller instead, with the connection
// watchdog. It re-skins the deck for the theme flag (SetCardsOnTheme) and leaves the scene on the
// finish popup's back button (build index 0; the table's own handler then asks for "Menu", which
// wins).
class GameController : public engine::Component {
public:
    static constexpr std::size_t CardCount = 40;

    std::array<engine::Handle<engine::GameObject>, 3> places;
    engine::Handle<engine::GameObject> background;
    engine::Handle<engine::GameObject> cards;
    engine::Handle<engine::GameObject> stack;
    engine::Handle<engine::ui::Label> playerNameLabel;
    engine::Handle<engine::ui::Label> enemyNameLabel;
    engine::Handle<engine::ui::Label> playerTotalScore;
    engine::Handle<engine::ui::Label> enemyTotalScore;
    engine::Handle<engine::ui::Label> playerTotalScoreLabel;
    engine::Handle<engine::ui::Label> enemyTotalScoreLabel;
    engine::Handle<engine::GameObject> gameOverviewTimeLabel;
    std::string playerNameText;
    std::string enemyNameText;
    engine::Handle<AnimationController> animationController;
    engine::Handle<engine::GameObject> dealerCoin;
    engine::Handle<engine::GameObject> exampleCard;
    engine::Handle<engine::ui::RectTransform> overviewPanel;
    engine::Handle<GameOverviewControllerCustom> gameOverview_Controller;
    engine::Handle<engine::GameObject> playerNameTurnArrow;
    engine::Handle<engine::GameObject> enemyNameTurnArrow;
    engine::Handle<SinglePlayerGameController> singlePlayerGameController;
    engine::Handle<MultiPlayerGameController> multiplayerPlayerGameController;
    // The connection watchdog, switched on for an online match only.
    engine::Handle<engine::Component> connectionCheckHelper;
    std::array<const engine::Sprite*, CardCount> darkSprit{};
    std::array<const engine::Sprite*, CardCount> lightSprit{};
    Marrowgate::UI::DynamicUiComponent spritesData;
    bool singlePlayer = false;

    // The driver of the current table scene; null when none is alive.
    [[nodiscard]] static GameController* Instance();

    void SetCardsOnTheme();
    void SetCardsDark(engine::GameObject& deck);
    void SetLightsCards(engine::GameObject& deck);

    void SetEnemyNameTextHandler(
        const EventManagement::GameEvents::SetEnemyNameTextEvent& eventDetails);
    void BackButtonClickedHandler(
        const EventManagement::GameEvents::BackButtonClickedEvent& eventDetails);
    // A rematch of an online match was accepted: the master role passes to the other player.
    void StartingRematchHandler(
        const EventManagement::GameEvents::StartingRematchEvent& eventDetails);

protected:
    void Wake() override;
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;

private:
    void PlaceReferenceCard();
    void ContinueToGame();
    void ContinueToOnlineGame();
    // Both tables' animations take the dealer coin, the background and the places.
    void WireAnimations(AnimationController& animations) const;
    // Both tables take these scene parts; `table` is switched on first and the deck re-skinned
    // once it holds the cards.
    template <class Table>
    void WireTable(Table& table, engine::GameObject& deck);
    // Both tables' headers take the same labels and arrows from the scene.
    void WireHeader(GameOverviewControllerCustom& header) const;
    [[nodiscard]] bool OnlineMatch() const;
    void ReSkin(engine::GameObject& deck, bool dark);

    const engine::Sprite* lightSelected_ = nullptr;
    const engine::Sprite* backLight_ = nullptr;
    const engine::Sprite* backDark_ = nullptr;
    const engine::Sprite* stackLight_ = nullptr;
    const engine::Sprite* stackDark_ = nullptr;
};

}  // namespace Marrowgate::Controllers
