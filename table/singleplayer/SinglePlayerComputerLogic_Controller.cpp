/*
 * Lets the rules core choose the computer's move, in two forms. One takes scene objects,
 * translates them to rules cards and maps the chosen cards back to objects; the other reads a
 * match engine and returns a rules move. Both draw chance from the runtime's generator.
 */
#include "table/singleplayer/SinglePlayerComputerLogic_Controller.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "table/cards/CardController.h"
#include "table/rules/ComputerOpponent.h"
#include "table/singleplayer/RuntimeRandom.h"

namespace {

using Marrowgate::Abstract::CardObjects;

// Empty when the object is gone, has no card controller, or its controller yields no rules card.
std::optional<zumbra::rules::Card> RulesCardOf(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* card = object.Get();
    const auto* controller =
        card != nullptr ? card->GetComponent<Brontix::CardController>() : nullptr;
    return controller != nullptr ? controller->RulesCard() : std::nullopt;
}

// The rules cards of the pile, and for each the object it came from (slot = deck number).
zumbra::rules::CardList Collect(std::span<const engine::Handle<engine::GameObject>> pile,
                                CardObjects& byDeckNumber) {
    zumbra::rules::CardList cards;
    cards.reserve(pile.size());
    for (const auto& object : pile) {
        // Objects without a rules card are left out, so the result can be shorter than the pile.
        // If two objects share a deck number, the later one keeps the slot.
        if (const auto card = RulesCardOf(object)) {
            cards.push_back(*card);
            byDeckNumber[static_cast<std::size_t>(card->DeckNumber())] = object;
        }
    }
    return cards;
}

}  // namespace

CardObjects SinglePlayerComputerLogic_Controller::createComputerMove(
    std::span<const engine::Handle<engine::GameObject>> boardCards,
    std::span<const engine::Handle<engine::GameObject>> enemyCards) {
    GetRuntime().Log().Info(">>>>>SinglePlayerComputerLogic_Controller");
    // One lookup with a slot per card serves both piles, so a chosen card is found whichever pile
    // it came from.
    CardObjects byDeckNumber(zumbra::rules::Card::Count);
    const zumbra::rules::CardList board = Collect(boardCards, byDeckNumber);
    const zumbra::rules::CardList hand = Collect(enemyCards, byDeckNumber);
    Marrowgate::Controllers::RuntimeRandom random(GetRuntime().Rng());
    CardObjects move;
    for (const zumbra::rules::Card card : zumbra::rules::createComputerMove(board, hand, random)) {
        move.push_back(byDeckNumber[static_cast<std::size_t>(card.DeckNumber())]);
    }
    return move;
}

std::optional<zumbra::rules::Move> SinglePlayerComputerLogic_Controller::createComputerMove(
    const zumbra::rules::MatchEngine& match) {
    GetRuntime().Log().Info(">>>>>SinglePlayerComputerLogic_Controller");
    const zumbra::rules::Table& table = match.CurrentTable();
    const zumbra::rules::CardList& hand = table.Hand(zumbra::rules::Side::Opponent);
    // With no card to play there is no move, and no random number is drawn.
    if (hand.empty()) {
        return std::nullopt;
    }
    Marrowgate::Controllers::RuntimeRandom random(GetRuntime().Rng());
    const zumbra::rules::ComputerMove move =
        zumbra::rules::ChooseComputerMove(table.boardCards, hand, random);
    const auto taken = move.Taken();
    // The taken cards are copied into a list of the returned move, which then does not depend on
    // the local one.
    return zumbra::rules::Move{move.handCard, zumbra::rules::CardList(taken.begin(), taken.end())};
}
