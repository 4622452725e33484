#pragma once

#include <array>
#include <span>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/rules/Card.h"
#include "table/rules/Table.h"

class Place_Controller;

namespace engine {
class Runtime;
}
namespace Brontix {
class CardController;
}

// What every table controller does to show the match engine's state on the table's objects:
// the card objects by deck number, the places' piles and score boards, the card scales and pile
// centres, and the drawing order of a capture. The tables own the rules (the engine); these only
// mirror them.
namespace Marrowgate::Controllers::TableMirror {

inline constexpr std::size_t PlayerPlace = 0;
inline constexpr std::size_t BoardPlace = 1;
inline constexpr std::size_t EnemyPlace = 2;

using Places = std::array<engine::Handle<engine::GameObject>, 3>;

[[nodiscard]] Brontix::CardController* CardOf(const engine::Handle<engine::GameObject>& object);
[[nodiscard]] Place_Controller* PlaceOf(const Places& places, std::size_t index);
// The rules cards of card objects, in order (objects that are no card are left out).
[[nodiscard]] zumbra::rules::CardList RulesCards(const Abstract::CardObjects& objects);
// The object of a card: slot = deck number.
[[nodiscard]] engine::Handle<engine::GameObject> ObjectOf(const Abstract::CardObjects& cards,
                                                          zumbra::rules::Card card);
void AppendObjects(const Abstract::CardObjects& cards, std::span<const zumbra::rules::Card> list,
                   Abstract::CardObjects& objects);

// Category and value by slot, and `controller` as the table of every card and lay-down tab.
void SetCardValues(const Abstract::CardObjects& cards,
                   const Abstract::PlayerGameControllerRef& controller);
// Every place lays its cards out again for their number.
void ResizePlaces(const Places& places);
// The capture pile's glow, where the scene has a pile.
void ShowCaptureGlow(engine::GameObject* stack, bool glows);
// Every place's card scale (a quarter of the visible width per card, smaller on squat screens)
// and selectability.
void SetCardScales(engine::Runtime& runtime, const Places& places,
                   const engine::GameObject* exampleCard, float aspectRatio);
// The piles' centres: the hand beside the capture pile, the board (lower on squat screens), the
// opponent's hand at the reference card.
void SetPileCentres(engine::Runtime& runtime, const Places& places, const engine::GameObject* stack,
                    const engine::GameObject* exampleCard, float aspectRatio);
[[nodiscard]] engine::Vector2 ReferenceCardSize(const engine::GameObject* exampleCard);
[[nodiscard]] engine::Vector2 PositionOf(const engine::GameObject* object);

// The three piles of `table` onto the places (player's hand, board, opponent's hand).
void PlaceTable(const Abstract::CardObjects& cards, const Places& places,
                const zumbra::rules::Table& table);
// The score boards: the engine's counters, labels and highlights.
void MirrorCounters(const Places& places, const zumbra::rules::Table& table);
void RefreshScores(const Places& places);
// The captured cards leave every place they lie in.
void RemoveFromPlaces(const Places& places, const Abstract::CardObjects& captured);

// A capture's drawing order: the hand card to the end (above the board cards), every card
// raised by 4 + 5k (from the resting orders first when `restingFirst`) and deselected; then the
// capture's order from there on: hand card first, board cards in the order selected.
void OrderCapture(Abstract::CardObjects& selection, const Place_Controller& hand,
                  bool restingFirst);

}  // namespace Marrowgate::Controllers::TableMirror
