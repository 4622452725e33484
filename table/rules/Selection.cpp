/*
 * Works out what one press on a card does to the player's selection and to the card tabs.
 * PressCard copies the old selection into a SelectionStep, lets the hand or board handler change
 * it and record the tab movements, and judges the capture glow last, from the final selection.
 */
#include "table/rules/Selection.h"

#include <algorithm>

#include "table/rules/Table.h"

namespace zumbra::rules {

namespace {

bool Contains(std::span<const Card> cards, Card card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// The card must be in step.selected, because erasing at end() is undefined; callers check this
// first.
void Deselect(SelectionStep& step, Card card) {
    step.selected.erase(std::find(step.selected.begin(), step.selected.end(), card));
    step.deselected.push_back(card);
}

void PressHandCard(SelectionStep& step, Card pressed, std::span<const Card> hand) {
    if (Contains(step.selected, pressed)) {
        Deselect(step, pressed);
        step.retract.push_back(pressed);
        return;
    }
    // Collected in a separate list because Deselect erases from step.selected, which must not
    // happen while looping over it.
    CardList heldHandCards;
    for (const Card card : step.selected) {
        if (Contains(hand, card)) {
            heldHandCards.push_back(card);
        }
    }
    const bool nothingBefore = step.selected.empty();
    for (const Card card : heldHandCards) {
        Deselect(step, card);
        step.retract.push_back(card);
    }
    step.selected.push_back(pressed);
    step.newlySelected = pressed;
    const bool alone = step.selected.size() == 1;
    // With G and H in hand and A on the board: from {G}, pressing H slides H out; from {A}, it
    // retracts H; from {G, A}, only G's tab is retracted and H gets no tab instruction.
    if (heldHandCards.empty() ? nothingBefore : alone) {
        step.slideOut = pressed;
    } else if (heldHandCards.empty()) {
        step.retract.push_back(pressed);
    }
}

void PressBoardCard(SelectionStep& step, Card pressed, std::span<const Card> hand) {
    if (Contains(step.selected, pressed)) {
        Deselect(step, pressed);
        if (step.selected.size() == 1 && Contains(hand, step.selected.front())) {
            step.slideOut = step.selected.front();
        }
        return;
    }
    step.selected.push_back(pressed);
    step.newlySelected = pressed;
    step.retract = step.selected;
}

}  // namespace

SelectionStep PressCard(std::span<const Card> selected, Card pressed, std::span<const Card> hand) {
    SelectionStep step;
    step.selected.assign(selected.begin(), selected.end());
    if (Contains(hand, pressed)) {
        PressHandCard(step, pressed, hand);
    } else {
        PressBoardCard(step, pressed, hand);
    }
    step.capturePileGlows = IsCaptureSelection(step.selected, hand);
    return step;
}

}  // namespace zumbra::rules
