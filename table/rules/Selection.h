#pragma once

#include <optional>
#include <span>

#include "table/rules/Card.h"

namespace zumbra::rules {

// The player's selection rules, shared by every table. The selection is kept in the order the
// cards were selected; at most one of them is a hand card. A press on
//   a selected hand card        deselects it and retracts its lay-down tab;
//   another hand card           deselects the selected hand card (retracting its tab) and selects
//                               the pressed one, sliding its tab out when it is then the only
//                               selected card; with no hand card selected, it selects it and
//                               slides its tab out when nothing was selected before, else
//                               retracts its tab;
//   a selected board card       deselects it, sliding the tab of the one remaining card out when
//                               that is a hand card;
//   another board card          selects it and retracts the tabs of all selected cards.
// Afterwards the capture pile glows exactly when IsCaptureSelection holds.
struct SelectionStep {
    CardList selected{};                  // the selection after the press, in selection order
    std::optional<Card> newlySelected{};  // its overlay goes on
    CardList deselected{};                // their overlays go off
    CardList retract{};                   // tabs to retract, in this order
    std::optional<Card> slideOut{};       // the tab to slide out
    bool capturePileGlows = false;

    friend bool operator==(const SelectionStep&, const SelectionStep&) = default;
};

// `hand` is the player's hand: a pressed card not in it is a board card.
SelectionStep PressCard(std::span<const Card> selected, Card pressed, std::span<const Card> hand);

}  // namespace zumbra::rules
