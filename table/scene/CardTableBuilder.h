#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/rules/Card.h"

class Place_Controller;

namespace Brontix {
class StackController;
}

namespace Marrowgate::Controllers {

class AnimationController;

// Picture names of the card table (atlas "cards" of the generated assets); scene data may
// override them.
struct CardTableArt {
    std::string atlas = "cards";
    std::string back = "card_back_light";
    std::string shade = "card_shade";
    std::string shadow = "card_shadow";
    std::string selected = "card_selected_light";
    std::string stackNormal = "stack_light";
    std::string stackDarkNormal = "stack_dark";
    std::string stackGlow = "stack_glow_light";
    std::string stackDarkGlow = "stack_glow_dark";
    // The places' areas (atlas "table").
    std::string placeArea = "place_area_light";
};

// The suit word of a category in picture names: 0 cups, 1 coins, 2 swords, 3 clubs.
[[nodiscard]] const char* SuitWord(int category);
// "card_light_<suit>_<value>" and "card_dark_<suit>_<value>".
[[nodiscard]] std::string LightFaceName(zumbra::rules::Card card);
[[nodiscard]] std::string DarkFaceName(zumbra::rules::Card card);

// What BuildCardTable made.
struct CardTable {
    // "Cards": children 0..3 the category groups, each with the cards of values 1..10.
    engine::Handle<engine::GameObject> cardsRoot;
    // Slot k = deck number k.
    Marrowgate::Abstract::CardObjects cards;
    // "PlayerPlace", "BoardPlace", "EnemyPlace" (place 0, 1, 2).
    std::array<engine::Handle<engine::GameObject>, 3> places;
    std::array<engine::Handle<Place_Controller>, 3> placeControllers;
    // "Stack": the capture pile.
    engine::Handle<engine::GameObject> stack;
    engine::Handle<Brontix::StackController> stackController;
    // "ExampleCard": the reference card (not drawn; its bounds give the card size).
    engine::Handle<engine::GameObject> exampleCard;
    // "AnimationController", with the three places set.
    engine::Handle<AnimationController> animationController;
};

// Creates the card table's objects as roots of `scene` (call it from the scene's builder, so
// everything wakes once the builder returns): the 40 cards, each a face with its hit box and
// CardController, children "Shade", "Back" (the lay-down tab: DirectCardController, child
// "Shadow", and a hit box, off, over the part that sticks out above the face once it is out) and
// "Selected" (the overlay, hidden), all on the sorting layer "CardLayer" (added to the sorting
// layers when missing) at the resting orders 4, 3, 2, 1, 0; the three places with their areas
// (child "Area"), the reference card and the board wired in; the capture pile (hit box off until it
// glows); the animation controller. Positions are defaults for an orthographic size of 5; the scene
// data moves what it wants. Missing pictures are logged.
CardTable BuildCardTable(engine::Scene& scene, const CardTableArt& art = {});

// The 40 cards under a cards root in slot order: slot 10 × g + k is child k of child g.
[[nodiscard]] Marrowgate::Abstract::CardObjects CardSlots(const engine::GameObject& cardsRoot);

}  // namespace Marrowgate::Controllers
