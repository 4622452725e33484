#pragma once

#include <optional>
#include <span>

#include "engine/Component.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/rules/MatchEngine.h"

// The computer opponent of the single-player tables: a stateless component that the table
// drivers add to their own object. It looks only at the board and its own hand and answers with
// the rules core's choice (zumbra::rules::createComputerMove): a capture, hand card first, or the
// one hand card to lay down; an empty hand gives an empty answer. Neither pile is changed; card
// objects without a card identity are left out of the search.
class SinglePlayerComputerLogic_Controller : public engine::Component {
public:
    [[nodiscard]] Marrowgate::Abstract::CardObjects createComputerMove(
        std::span<const engine::Handle<engine::GameObject>> boardCards,
        std::span<const engine::Handle<engine::GameObject>> enemyCards);
    // The same choice read from the match itself: the board and the computer's (the opponent
    // side's) hand; none when that hand is empty.
    [[nodiscard]] std::optional<zumbra::rules::Move> createComputerMove(
        const zumbra::rules::MatchEngine& match);
};
