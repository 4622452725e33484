#pragma once

#include <array>
#include <span>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "table/abstract/IPlayerGameController.h"

class Place_Controller;

namespace Marrowgate::Controllers {

// The card input of one table, for the table controllers' EnableCards to call. EnableCards(false)
// switches the hit boxes of all 40 cards off; EnableCards(true) switches them all off and then
// on for the cards of place 0 (the player's hand) and place 1 (the board).
//
// The guard: from BeginMove (a lay-down, a capture, the opponent's turn) until EndMove (the turn
// engine gives the turn to the player) a move is in flight, and EnableCards(true) leaves every
// card off. A lay-down tab that ends its slide in the middle of a move therefore cannot open the
// table to touches while the cards are still moving.
class CardInput {
public:
    CardInput() = default;

    void SetCards(std::span<const engine::Handle<engine::GameObject>> cards);
    void SetPlaces(const std::array<engine::Handle<Place_Controller>, 3>& places);

    // Starts a move: card input goes off and stays off until EndMove.
    void BeginMove();
    // Ends the move; the caller then decides whether to switch input on.
    void EndMove() { moveInFlight_ = false; }
    [[nodiscard]] bool MoveInFlight() const { return moveInFlight_; }

    void EnableCards(bool val);

private:
    Marrowgate::Abstract::CardObjects cards_;
    std::array<engine::Handle<Place_Controller>, 3> places_;
    bool moveInFlight_ = false;
};

}  // namespace Marrowgate::Controllers
