#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "table/abstract/IPlayerGameController.h"

class Place_Controller;

namespace Marrowgate::Controllers::detail {

// What tells the two animation controllers apart; the routines are otherwise the same machine.
struct AnimationRules {
    // Newer: distance below 0.01; older: per-axis ratio (positive targets only).
    bool ratioFinishTest = false;
    // The newer controller logs "Render Places", "Show Direct Move", ... at each routine's start.
    bool logLines = true;
    // The return of the cards to the deck: wait, reset, wait, call back.
    double hideWaitBefore = 0.1;
    double hideWaitAfter = 0.0;
    // A glide still unfinished after this much game time is logged as an error and put on its
    // target, so a finish test that cannot hold does not hang the match; 0: no limit.
    double maxGlideSeconds = 0.0;
};

// The animation controller as its routines see it. The routines hold it by a weak handle and
// look it up after every wait, so a routine whose controller is gone ends without a callback.
class AnimationHost {
public:
    AnimationHost() = default;
    AnimationHost(const AnimationHost&) = delete;
    AnimationHost& operator=(const AnimationHost&) = delete;
    virtual ~AnimationHost() = default;

    [[nodiscard]] virtual engine::Component& HostComponent() = 0;
    [[nodiscard]] virtual int GlideSpeed() const = 0;
    // Null where the place is missing.
    [[nodiscard]] virtual Place_Controller* PlaceAt(std::size_t index) const = 0;
    [[nodiscard]] virtual Marrowgate::Abstract::IPlayerGameController* TableController() const = 0;
    [[nodiscard]] virtual const AnimationRules& Rules() const = 0;
    // The re-layout, as the capture's last step starts it on the controller itself.
    [[nodiscard]] virtual engine::Routine Relayout() = 0;
};

using HostHandle = engine::Handle<engine::Component>;

// Minimum phase time of the moving steps.
inline constexpr double PhaseSeconds = 0.15;

[[nodiscard]] AnimationHost* HostOf(const HostHandle& host);

// The objects carrying the three places: 0 the player's hand, 1 the board, 2 the opponent's.
inline constexpr std::size_t PlaceCount = 3;
using PlaceObjects = std::array<engine::Handle<engine::GameObject>, PlaceCount>;

// The place component on places[index]; null where the index, object or component is missing.
[[nodiscard]] Place_Controller* PlaceOn(const PlaceObjects& places, std::size_t index);
// The last of the host's places whose pile holds the card; null when none.
[[nodiscard]] Place_Controller* LastPlaceHolding(const AnimationHost& host,
                                                 const engine::GameObject& card);

engine::Routine WaitThenCall(HostHandle host, double seconds,
                             void (Marrowgate::Abstract::IPlayerGameController::*callback)());
engine::Routine RenderPlacesSteps(HostHandle host);
engine::Routine ShowDirectCardMoveSteps(HostHandle host,
                                        engine::Handle<engine::GameObject> directCard);
engine::Routine ShowNormalMoveSteps(HostHandle host, Marrowgate::Abstract::CardObjects cards,
                                    engine::Vector2 collectionPoint, engine::Vector2 stackPosition);
engine::Routine MakeCollectionMoveSteps(HostHandle host, Marrowgate::Abstract::CardObjects cards,
                                        engine::Vector2 collectionPoint,
                                        engine::Vector2 stackPosition);
engine::Routine HideCardsSteps(HostHandle host, Marrowgate::Abstract::CardObjects cards);

// The finish test of the host's rules.
[[nodiscard]] bool Arrived(const AnimationRules& rules, engine::Vector2 position,
                           engine::Vector2 target);
// True (after logging an error) when a glide has run past the rules' maximum time.
[[nodiscard]] bool Overdue(AnimationHost& host, double elapsed, const char* what);

}  // namespace Marrowgate::Controllers::detail
