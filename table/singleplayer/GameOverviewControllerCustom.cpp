/*
 * Keeps the table's header in step with the match. UpdateGameOverview pulls the deck size and the
 * turn from the table controller, announces a later round and redraws names, arrows and labels;
 * NextRound opens a new game, and SetTurnArrow changes the turn marks alone. Until a table is set,
 * an update assumes 40 cards left and the opponent's turn.
 */
#include "table/singleplayer/GameOverviewControllerCustom.h"

#include <limits>
#include <string>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/events/TableEvents.h"
#include "table/rules/Deck.h"
#include "table/singleplayer/TableTexts.h"

namespace Marrowgate::Controllers {

namespace {

float HeightOf(const engine::Handle<engine::ui::RectTransform>& area) {
    const engine::ui::RectTransform* rect = area.Get();
    return rect != nullptr ? rect->Size().y : 0.0F;
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

void Colour(const engine::Handle<engine::ui::Label>& label, engine::Color colour) {
    if (engine::ui::Label* found = label.Get()) {
        found->SetColor(colour);
    }
}

void Write(const engine::Handle<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

// The total is fixed in the text: round 3 ends in "3 / 6".
std::string RoundText(int round) {
    return Texts().GetRoundString() + std::to_string(round) + " / 6";
}

}  // namespace

void GameOverviewControllerCustom::SetAnimation_Controller(
    engine::Handle<AnimationController> controller) {
    animationController = controller;
}

void GameOverviewControllerCustom::SetSinglePlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

// Writes the same field as the single-player setter, so the later call decides which table is
// read.
void GameOverviewControllerCustom::SetMultiPlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

void GameOverviewControllerCustom::Announce(int round) {
    auto& bus = EventManagement::EventManager::Instance();
    // The popup is shown first, then the event brings its texts and the measurements for placing
    // it.
    bus.Raise(EventManagement::ShowPopupOutOfQueueEvent("PopupAnnouncementBanner"));
    const Marrowgate::Helpers::SafeArea* area = safeArea.Get();
    bus.Raise(EventManagement::GameEvents::AnnouncementBannerEvent(
        Texts().GetGameLabelString() + std::to_string(Game), RoundText(round), HeightOf(enemyArea),
        HeightOf(playerArea), area != nullptr ? area->SafeAreaPositionY : 0.0F));
}

void GameOverviewControllerCustom::NextRound() {
    GetRuntime().Log().Info("Game Overview Next Round");
    // Stops counting at the largest value instead of overflowing. The increment precedes Announce,
    // which reads Game: after game 1 the banner names game 2.
    if (Game < std::numeric_limits<std::int32_t>::max()) {
        ++Game;
    }
    Announce(1);
    Round = 1;
}

void GameOverviewControllerCustom::UpdateGameOverview() {
    GetRuntime().Log().Info("Update Game Overview");
    Marrowgate::Abstract::IPlayerGameController* table = playerGameController.Get();
    const std::size_t deck = table != nullptr ? table->GetDeckCards().size() : 40;
    const int round = zumbra::rules::RoundOf(deck);
    const bool myTurn = table != nullptr && table->GetMyTurn();
    // Repeated updates within a round stay silent, since Round already equals the computed value.
    // A new game depends on NextRound having set Round back to 1; with Round left at 6, its later
    // rounds would go unannounced.
    if (Round < round) {
        Announce(round);
        Round = round;
    }
    ShowTurn(myTurn);
    Write(gameLabel, Texts().GetGameLabelString() + std::to_string(Game));
    Write(roundLabel, RoundText(round));
}

void GameOverviewControllerCustom::SetTurnArrow(bool isMyTurn) {
    GetRuntime().Log().Info(std::string("Set Turn: ") + (isMyTurn ? "True" : "False"));
    ShowTurn(isMyTurn);
}

// The two sides are set as opposites in one place, so exactly one name is given the accent colour.
void GameOverviewControllerCustom::ShowTurn(bool isMyTurn) {
    Colour(PlayerName, isMyTurn ? ActiveNameColor : NameColor);
    Show(PlayerNameTurnArrow, isMyTurn);
    Colour(EnemyName, isMyTurn ? NameColor : ActiveNameColor);
    Show(EnemyNameTurnArrow, !isMyTurn);
}

}  // namespace Marrowgate::Controllers
