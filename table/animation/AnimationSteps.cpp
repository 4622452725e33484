/*
 * Moves the table's cards frame by frame and tells the table controller when each animation is
 * over. The public step routines are built from shared phases: PlacesGlide for re-layouts and
 * lay-downs, and FlyToCollection followed by PileUp for captures. Each phase glides, tests for
 * arrival, snaps to the exact target and then waits one more frame. Between frames the host, a
 * card or the controller may vanish, so routines keep handles and look the objects up again after
 * a wait. A vanished host ends the routine without a callback.
 */
#include "table/animation/AnimationSteps.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/SoundEvents.h"
#include "table/animation/Glide.h"
#include "table/cards/CardController.h"
#include "table/places/Place_Controller.h"

namespace Marrowgate::Controllers::detail {

namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::Abstract::IPlayerGameController;
using Marrowgate::Enums::SfxType;

constexpr float RelayoutRate = 0.5F;
constexpr float LayDownRate = 1.0F;
constexpr float FirstCaptureCardRate = 1.0F;
constexpr float LaterCaptureCardRate = 1.5F;
constexpr float Rate = 1.0F;
constexpr float ShrunkScale = 0.001F;
// Cards swept up at the end of a game grow by a tenth on their way: a board scale of 0.8 gives
// 0.88.
constexpr float CollectionScaleFactor = 1.1F;
// PileUp waits this time twice, so a capture rests 0.5 s at the collection point and the final
// collection 1 s.
constexpr double CaptureWait = 0.25;
constexpr double CollectionWait = 0.5;
// Put on a card while it is being laid down, so that it is drawn above the others; FaceUpOrders
// replaces them afterwards.
constexpr Brontix::CardDrawingOrders LiftedOrders{8, 7, 6, 5, 4};
constexpr const char* CardLayer = "CardLayer";

void PlaySfx(SfxType type) {
    Marrowgate::EventManagement::EventManager::Instance().Raise(
        Marrowgate::EventManagement::GameEvents::PlaySfxEvent(type));
}

void LogStart(AnimationHost& host, const char* line) {
    if (host.Rules().logLines) {
        host.HostComponent().GetRuntime().Log().Info(line);
    }
}

double DeltaTime(AnimationHost& host) {
    return host.HostComponent().GetRuntime().Time().DeltaTime();
}

Brontix::CardController* CardOf(const engine::Handle<engine::GameObject>& card) {
    // Null both for a destroyed card and for an object without a CardController, so callers need
    // one test.
    engine::GameObject* object = card.Get();
    return object != nullptr ? object->GetComponent<Brontix::CardController>() : nullptr;
}

// Targets of the three places, read once when a re-layout or lay-down begins.
struct PlaceTargets {
    std::vector<engine::Vector2> points;
    float scale = 1.0F;
};
using AllTargets = std::array<PlaceTargets, 3>;

AllTargets ReadTargets(AnimationHost& host) {
    AllTargets targets;
    for (std::size_t p = 0; p < targets.size(); ++p) {
        // A missing place keeps an empty list of points, which makes EveryTargetCard visit nothing
        // there.
        if (const Place_Controller* place = host.PlaceAt(p)) {
            targets[p] = {place->getCardsPositions(), place->CardScale()};
        }
    }
    return targets;
}

// Visits the card at every target index that its place still holds: a list that shrank since
// the targets were read is never indexed past its end.
template <class Visit>
bool EveryTargetCard(AnimationHost& host, const AllTargets& targets, Visit visit) {
    for (std::size_t p = 0; p < targets.size(); ++p) {
        const Place_Controller* place = host.PlaceAt(p);
        if (place == nullptr) {
            continue;
        }
        const CardObjects& cards = place->Cards();
        // With 5 targets and 4 cards left, indexes 0 to 3 are visited; with 6 cards the sixth is
        // left where it is. The pairing is by index, so a card that moved up in the list takes
        // over the target of its new index.
        const std::size_t count = std::min(targets[p].points.size(), cards.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (engine::GameObject* card = cards[i].Get()) {
                if (!visit(card->Transform(), targets[p].points[i], targets[p].scale)) {
                    // A visitor that returns false ends the walk, which turns it into an "all of"
                    // test for arrival. Visitors that move cards return true to reach every card.
                    // Destroyed cards are skipped and so never hold up an arrival.
                    return false;
                }
            }
        }
    }
    return true;
}

// The glide, test and snap of the re-layout and the lay-down; returns at the frame step after
// the snap (or when the host is gone: the caller checks).
engine::Routine PlacesGlide(HostHandle handle, float rate, const char* what) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    // Taken once, so the glide heads for fixed points even if a place changes its layout
    // meanwhile; the card lists, in contrast, are read afresh on every visit.
    const AllTargets targets = ReadTargets(*host);
    double elapsed = 0.0;
    for (bool finished = false; !finished;) {
        const double dt = DeltaTime(*host);
        const float factor = GlideFactor(dt, host->GlideSpeed(), rate);
        EveryTargetCard(*host, targets,
                        [factor](engine::Transform& card, engine::Vector2 target, float scale) {
                            GlidePosition(card, target, factor);
                            GlideScale(card, scale, factor);
                            return true;
                        });
        // The time counts earlier frames only, because dt is added further down. With frames of
        // 0.1 s the successive tests see 0, 0.1 and 0.2, so a phase of 0.15 s is first tested for
        // arrival in the third frame.
        if (elapsed > PhaseSeconds) {
            const AnimationRules& rules = host->Rules();
            const bool arrived = EveryTargetCard(
                *host, targets, [&rules](engine::Transform& card, engine::Vector2 target, float) {
                    return Arrived(rules, card.Position().XY(), target);
                });
            // Overdue logs an error when it is true, so it must stay behind the arrival test: the
            // short circuit keeps a glide that arrived out of the log.
            if (arrived || Overdue(*host, elapsed, what)) {
                // The arrival test accepts a card that is merely near, so position and scale are
                // set exactly here. This also finishes an overdue glide.
                EveryTargetCard(*host, targets,
                                [](engine::Transform& card, engine::Vector2 target, float scale) {
                                    PutAt(card, target);
                                    PutScale(card, scale);
                                    return true;
                                });
                finished = true;
            }
        }
        elapsed += dt;
        co_await engine::NextFrame();
        // The pointer from before the wait may dangle by now; only the handle can tell whether the
        // host still exists.
        host = HostOf(handle);
        if (host == nullptr) {
            co_return;
        }
    }
}

bool Shrunk(const CardObjects& cards) {
    // A card counts as still visible only while both axes are above the limit: a scale of 0.0005
    // by 0.5 is already shrunk. Destroyed cards and an empty list count as shrunk too, so they
    // cannot keep the loop going.
    return std::none_of(cards.begin(), cards.end(), [](const auto& card) {
        const engine::GameObject* object = card.Get();
        if (object == nullptr) {
            return false;
        }
        const engine::Vector3 scale = object->Transform().LocalScale();
        return scale.x > ShrunkScale && scale.y > ShrunkScale;
    });
}

bool AllAt(const AnimationRules& rules, const CardObjects& cards, engine::Vector2 target) {
    // True for an empty list or one whose cards are all destroyed, which lets the flight end
    // instead of waiting for nothing.
    return std::all_of(cards.begin(), cards.end(), [&rules, target](const auto& card) {
        const engine::GameObject* object = card.Get();
        return object == nullptr || Arrived(rules, object->Transform().Position().XY(), target);
    });
}

template <class Apply>
void EveryCard(const CardObjects& cards, Apply apply) {
    for (const auto& card : cards) {
        if (engine::GameObject* object = card.Get()) {
            apply(object->Transform());
        }
    }
}

// One card's flight to the collection point; returns at the frame step after its snap.
engine::Routine FlyToCollection(HostHandle handle, engine::Handle<engine::GameObject> card,
                                engine::Vector2 point, float wantedScale, float rate,
                                bool snapScale, const char* what) {
    double elapsed = 0.0;
    for (bool finished = false; !finished;) {
        // Looked up at the top of every pass, which also covers the time spent in the wait below.
        // If only the card is gone, this flight ends and the caller goes on with the next card.
        AnimationHost* host = HostOf(handle);
        engine::GameObject* object = card.Get();
        if (host == nullptr || object == nullptr) {
            co_return;
        }
        const double dt = DeltaTime(*host);
        const float factor = GlideFactor(dt, host->GlideSpeed(), rate);
        engine::Transform& transform = object->Transform();
        GlidePosition(transform, point, factor);
        GlideScale(transform, wantedScale, factor);
        if (elapsed > PhaseSeconds && (Arrived(host->Rules(), transform.Position().XY(), point) ||
                                       Overdue(*host, elapsed, what))) {
            PutAt(transform, point);
            // The final collection asks for the exact scale; a capture leaves it where the glide
            // got to, as the cards are shrunk to nothing soon after.
            if (snapScale) {
                PutScale(transform, wantedScale);
            }
            finished = true;
        }
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

// All cards together to the capture pile; `minimumTime` false tests from the first frame.
engine::Routine FlyToStack(HostHandle handle, CardObjects cards, engine::Vector2 stack,
                           bool minimumTime, const char* what) {
    double elapsed = 0.0;
    for (bool finished = false; !finished;) {
        AnimationHost* host = HostOf(handle);
        if (host == nullptr) {
            co_return;
        }
        const double dt = DeltaTime(*host);
        const float factor = GlideFactor(dt, host->GlideSpeed(), Rate);
        EveryCard(cards,
                  [stack, factor](engine::Transform& t) { GlidePosition(t, stack, factor); });
        // Without a minimum time, cards that are near enough after the first glide step are
        // snapped in that same frame. Overdue is again asked only when the cards have not arrived.
        if ((!minimumTime || elapsed > PhaseSeconds) &&
            (AllAt(host->Rules(), cards, stack) || Overdue(*host, elapsed, what))) {
            EveryCard(cards, [stack](engine::Transform& t) { PutAt(t, stack); });
            finished = true;
        }
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

// The cards' scales towards 0 until none is above 0.001 on both axes; with `minimumTime` also
// at least the phase time, and then every scale is set to 0.
engine::Routine Shrink(HostHandle handle, CardObjects cards, bool minimumTime) {
    double elapsed = 0.0;
    for (bool finished = false; !finished;) {
        AnimationHost* host = HostOf(handle);
        if (host == nullptr) {
            co_return;
        }
        const double dt = DeltaTime(*host);
        const float factor = GlideFactor(dt, host->GlideSpeed(), Rate);
        EveryCard(cards, [factor](engine::Transform& t) { GlideScale(t, 0.0F, factor); });
        if ((!minimumTime || elapsed > PhaseSeconds) && Shrunk(cards)) {
            // The loop ends with scales that are small but not zero; only the variant with a
            // minimum time clears them completely.
            if (minimumTime) {
                EveryCard(cards, [](engine::Transform& t) { t.SetLocalScale({0.0F, 0.0F, 0.0F}); });
            }
            finished = true;
        }
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

bool SamePoint(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    // Compares the squared distance, so the limit is 0.00001 units: points 0.000005 apart are the
    // same, points 0.00002 apart are not.
    return d.x * d.x + d.y * d.y < 1e-10F;
}

// The ending both captures share: two waits, together to the pile (unless the pile is the
// collection point), then shrunk; `minimumTime` as for FlyToStack and Shrink.
engine::Routine PileUp(HostHandle handle, CardObjects cards, engine::Vector2 collectionPoint,
                       engine::Vector2 stackPosition, double wait, bool minimumTime,
                       const char* what) {
    co_await engine::WaitGameSeconds(wait);
    co_await engine::WaitGameSeconds(wait);
    // Where the pile is the collection point, the cards were snapped there one by one already and
    // the joint flight is left out.
    if (!SamePoint(stackPosition, collectionPoint)) {
        // Passes a copy, because Shrink still needs the list; that last use may then move it.
        co_await FlyToStack(handle, cards, stackPosition, minimumTime, what);
    }
    co_await Shrink(handle, std::move(cards), minimumTime);
}

// The table controller's callback, where the host and its controller are still there.
void CallTable(const HostHandle& handle, void (IPlayerGameController::*callback)()) {
    // Both lookups happen at the moment of the call, so a table that was left during the animation
    // simply gets no callback.
    if (AnimationHost* host = HostOf(handle)) {
        if (IPlayerGameController* controller = host->TableController()) {
            (controller->*callback)();
        }
    }
}

}  // namespace

AnimationHost* HostOf(const HostHandle& host) {
    // The cast yields null for a destroyed component as well as for one that is not an
    // AnimationHost.
    return dynamic_cast<AnimationHost*>(host.Get());
}

Place_Controller* PlaceOn(const PlaceObjects& places, std::size_t index) {
    if (index >= places.size()) {
        return nullptr;
    }
    engine::GameObject* object = places[index].Get();
    return object != nullptr ? object->GetComponent<Place_Controller>() : nullptr;
}

Place_Controller* LastPlaceHolding(const AnimationHost& host, const engine::GameObject& card) {
    Place_Controller* found = nullptr;
    for (std::size_t p = 0; p < PlaceCount; ++p) {
        if (Place_Controller* place = host.PlaceAt(p); place != nullptr && place->Holds(card)) {
            // No break here: when two places hold the card, the higher index wins, so a card in
            // places 0 and 1 is reported in 1.
            found = place;
        }
    }
    return found;
}

bool Arrived(const AnimationRules& rules, engine::Vector2 position, engine::Vector2 target) {
    return rules.ratioFinishTest ? ArrivedByRatio(position, target)
                                 : ArrivedByDistance(position, target);
}

bool Overdue(AnimationHost& host, double elapsed, const char* what) {
    const double limit = host.Rules().maxGlideSeconds;
    // A limit of 0 or less switches the time limit off. Otherwise the limit itself is still in
    // time: with 5 s, an elapsed time of exactly 5 is not overdue.
    if (limit <= 0.0 || elapsed <= limit) {
        return false;
    }
    host.HostComponent().GetRuntime().Log().Error(
        std::string(what) + ": a glide did not arrive within " +
        std::to_string(static_cast<int>(limit)) + " s of game time; put on its target");
    return true;
}

engine::Routine WaitThenCall(HostHandle host, double seconds,
                             void (IPlayerGameController::*callback)()) {
    co_await engine::WaitGameSeconds(seconds);
    CallTable(host, callback);
}

engine::Routine RenderPlacesSteps(HostHandle handle) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    LogStart(*host, "Render Places");
    if (IPlayerGameController* controller = host->TableController()) {
        // Comes before the glide, and with it before the targets are read.
        controller->SetTurnArrow();
    }
    // The text is kept as a bare pointer over many frames, so it has to be a string literal or
    // something else that lives as long.
    co_await PlacesGlide(handle, RelayoutRate, "Render Places");
    host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    for (std::size_t p = 0; p < PlaceCount; ++p) {
        if (Place_Controller* place = host->PlaceAt(p)) {
            // Drawing orders and sizes return to rest only after the glide, and before NextRound
            // lets the turn engine act on the table.
            place->ResetSortingOrderOfCards();
            place->ResizeCards();
        }
    }
    CallTable(handle, &IPlayerGameController::NextRound);
}

engine::Routine ShowDirectCardMoveSteps(HostHandle handle,
                                        engine::Handle<engine::GameObject> directCard) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    LogStart(*host, "Show Direct Move");
    PlaySfx(SfxType::DirectCard);
    if (Brontix::CardController* card = CardOf(directCard)) {
        card->SetDrawingOrders(LiftedOrders);
    }
    // The glide covers all three places, so the remaining cards close up or make room while the
    // laid card travels. It runs even if that card has been destroyed.
    co_await PlacesGlide(handle, LayDownRate, "Show Direct Move");
    if (HostOf(handle) == nullptr) {
        co_return;
    }
    if (Brontix::CardController* card = CardOf(directCard)) {
        card->SetDrawingOrders(Brontix::FaceUpOrders);
    }
    CallTable(handle, &IPlayerGameController::NextRound);
}

engine::Routine ShowNormalMoveSteps(HostHandle handle, CardObjects cards,
                                    engine::Vector2 collectionPoint,
                                    engine::Vector2 stackPosition) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    LogStart(*host, "Show Normal Move");
    PlaySfx(SfxType::NormalMove);
    const Place_Controller* board = host->PlaceAt(1);
    const float wantedScale = board != nullptr ? board->InitCardScale() : 1.0F;
    // The captured cards have left their places before this routine starts, so an empty board
    // means that the capture cleared it. The answer is fixed before the first flight and does not
    // change with later moves.
    const bool sweep = board != nullptr && board->Cards().empty();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The extra sound starts together with the last card's flight: with three cards at index
        // 2, with a single card at once.
        if (i + 1 == cards.size() && sweep) {
            PlaySfx(SfxType::Zumbra);
        }
        const float rate = i == 0 ? FirstCaptureCardRate : LaterCaptureCardRate;
        co_await FlyToCollection(handle, cards[i], collectionPoint, wantedScale, rate, false,
                                 "Show Normal Move");
        if (HostOf(handle) == nullptr) {
            co_return;
        }
    }
    co_await PileUp(handle, std::move(cards), collectionPoint, stackPosition, CaptureWait, true,
                    "Show Normal Move");
    host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    // Started as a routine of its own on the host and not awaited. No callback is made here;
    // NextRound comes at the end of that re-layout.
    host->HostComponent().StartRoutine(host->Relayout());
}

engine::Routine MakeCollectionMoveSteps(HostHandle handle, CardObjects cards,
                                        engine::Vector2 collectionPoint,
                                        engine::Vector2 stackPosition) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    LogStart(*host, "Make collection move");
    const Place_Controller* board = host->PlaceAt(1);
    const float wantedScale =
        (board != nullptr ? board->InitCardScale() : 1.0F) * CollectionScaleFactor;
    // The list is a parameter held by value in the coroutine, so iterating over it by reference
    // stays valid across the waits.
    for (const auto& card : cards) {
        co_await FlyToCollection(handle, card, collectionPoint, wantedScale, Rate, true,
                                 "Make collection move");
        if (HostOf(handle) == nullptr) {
            co_return;
        }
    }
    co_await PileUp(handle, std::move(cards), collectionPoint, stackPosition, CollectionWait, false,
                    "Make collection move");
    CallTable(handle, &IPlayerGameController::MakeCollectionMoveCallback);
}

engine::Routine HideCardsSteps(HostHandle handle, CardObjects cards) {
    AnimationHost* host = HostOf(handle);
    if (host == nullptr) {
        co_return;
    }
    LogStart(*host, "Hide Cards");
    // Both waits are copied out now, because the host pointer must not be used after the first
    // wait.
    const double before = host->Rules().hideWaitBefore;
    const double after = host->Rules().hideWaitAfter;
    co_await engine::WaitGameSeconds(before);
    if (HostOf(handle) == nullptr) {
        co_return;
    }
    for (const auto& card : cards) {
        if (engine::GameObject* object = card.Get()) {
            // The local origin is the parent's position, so where a card ends up depends on its
            // parent at this moment.
            object->Transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
        }
        if (Brontix::CardController* controller = CardOf(card)) {
            controller->SetDrawingOrders(Brontix::FaceUpOrders);
            controller->SetSortingLayer(CardLayer);
        }
    }
    // With no wait set, the callback comes in the same step in which the cards were put away.
    if (after > 0.0) {
        co_await engine::WaitGameSeconds(after);
    }
    CallTable(handle, &IPlayerGameController::HideCardsCallback);
}

}  // namespace Marrowgate::Controllers::detail
