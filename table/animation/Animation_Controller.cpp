/*
 * Runs the older table's timed effects as routines that yield between frames. Requests for the
 * coin, the layout, card moves and the return of cards go to the shared step functions with a
 * handle to this controller, whereas the banner, the sweep and the finish form are animated here.
 * Their public methods turn object references into handles and return a static routine, which
 * tests the handles again after waits and ends quietly once one is gone. Sliding panels share one
 * glide loop, aimed at coordinates taken from the background's bounds. The finish form can lead on
 * to a delayed advert countdown.
 */
#include "table/animation/Animation_Controller.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/ads/AdmobController.h"
#include "table/animation/Glide.h"
#include "table/places/Place_Controller.h"

namespace steps = Marrowgate::Controllers::detail;
using Marrowgate::Abstract::IPlayerGameController;
using Marrowgate::Controllers::ArrivedByRatio;
using Marrowgate::Controllers::GlideFactor;
using Marrowgate::Controllers::GlidePosition;
using Marrowgate::Controllers::PutAt;

namespace {

// The scene lookup uses this text as it stands, so the spelling must agree with the object's name
// in the scene.
constexpr const char* BannerCanvasName = "AnnouncmentBannerCanvas";
constexpr const char* AdCountdownCall = "ShowAdCountdownView";
constexpr double BannerHoldSeconds = 1.0;
constexpr double SweepHoldSeconds = 1.0;
// Stretches the 0.25 s phase to a loop of 0.375 s; the growth share is full at 0.25 s, so the
// final size stays for about 0.125 s.
constexpr double SweepPhaseSpan = 1.5;
// Comes on top of the wanted size: at full share a wantedScale of 2 ends at 2 + 2 × 2 = 6.
constexpr float SweepBurstGrowth = 2.0F;

engine::Rect PictureBounds(const engine::GameObject& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer != nullptr ? renderer->Bounds() : engine::Rect{};
}

// Offsets are fractions of the banner height: at height 60 the game label sits 20 above the given
// point and the round label 10 below it. Empty handles are skipped, which lets a panel without
// labels use the same glide.
void PlaceLabels(const engine::Handle<engine::GameObject>& gameLabel,
                 const engine::Handle<engine::GameObject>& roundLabel, engine::Vector3 at,
                 float bannerHeight) {
    if (engine::GameObject* label = gameLabel.Get()) {
        label->Transform().SetPosition({at.x, at.y + bannerHeight / 3.0F, 0.0F});
    }
    if (engine::GameObject* label = roundLabel.Get()) {
        label->Transform().SetPosition({at.x, at.y - bannerHeight / 6.0F, 0.0F});
    }
}

}  // namespace

void Animation_Controller::setPlaces(
    const std::array<engine::Handle<engine::GameObject>, 3>& value) {
    places = value;
}
void Animation_Controller::setDealerCoin(engine::Handle<engine::GameObject> value) {
    dealerCoin = value;
}
void Animation_Controller::setBackground(engine::Handle<engine::GameObject> value) {
    background = value;
}
void Animation_Controller::setPlayerPlaceInformationBackground(
    engine::Handle<engine::GameObject> value) {
    playerPlaceInformationBackground = value;
}
void Animation_Controller::setEnemyPlaceInformationBackground(
    engine::Handle<engine::GameObject> value) {
    enemyPlaceInformationBackground = value;
}
// Writes the same field as the multiplayer setter, so whichever is called last decides the stored
// controller.
void Animation_Controller::setSinglePlayerGameController(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}
void Animation_Controller::setMultiPlayerGameController(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

engine::Routine Animation_Controller::showDealerCoin() {
    return steps::WaitThenCall(Self(), 0.25, &IPlayerGameController::ShowDealerCoinFinished);
}

// Waits 0.25 s and reports back; the turn has no influence, and no coin object is handed to the
// step.
engine::Routine Animation_Controller::moveDealerCoin(bool myTurn) {
    static_cast<void>(myTurn);
    return steps::WaitThenCall(Self(), 0.25, &IPlayerGameController::MoveDealerCoinFinished);
}

// Relayout() comes through here too, so the layout that closes a capture takes the same route as a
// direct request.
engine::Routine Animation_Controller::renderPlaces() {
    return steps::RenderPlacesSteps(Self());
}

// The routine gets a handle instead of the reference, because the card may be destroyed while the
// routine is suspended.
engine::Routine Animation_Controller::showDirectCardMove(engine::GameObject& directCard) {
    return steps::ShowDirectCardMoveSteps(Self(), directCard.GetHandle());
}

engine::Routine Animation_Controller::showNormalMove(
    Marrowgate::Abstract::CardObjects selectedCards, engine::Vector2 collectionPoint,
    engine::Vector2 stackPosition, bool myTurn) {
    static_cast<void>(myTurn);
    return steps::ShowNormalMoveSteps(Self(), std::move(selectedCards), collectionPoint,
                                      stackPosition);
}

engine::Routine Animation_Controller::makeCollectionMove(Marrowgate::Abstract::CardObjects cards,
                                                         engine::Vector2 collectionPoint,
                                                         engine::Vector2 stackPosition) {
    return steps::MakeCollectionMoveSteps(Self(), std::move(cards), collectionPoint, stackPosition);
}

engine::Routine Animation_Controller::hideCards(Marrowgate::Abstract::CardObjects cards) {
    return steps::HideCardsSteps(Self(), std::move(cards));
}

bool Animation_Controller::checkForFinishedAnimation(engine::Vector2 objectPosition,
                                                     engine::Vector2 targetPosition) {
    return ArrivedByRatio(objectPosition, targetPosition);
}

Place_Controller* Animation_Controller::getPlaceByCard(const engine::GameObject& card) const {
    return steps::LastPlaceHolding(*this, card);
}

// Without a background all three values are 0. A slide to (0, 0) cannot pass the ratio test, since
// 0 < 0 is false, and then ends through the overdue limit.
Animation_Controller::TableFrame Animation_Controller::Frame() const {
    const engine::GameObject* table = background.Get();
    if (table == nullptr) {
        return {};
    }
    const engine::Rect bounds = PictureBounds(*table);
    return {table->Transform().Position().x, bounds.width, bounds.height};
}

engine::Routine Animation_Controller::ShowAnnouncementBanner(
    engine::GameObject& announcementBanner) {
    return AnnouncementSteps(engine::Handle<Animation_Controller>(this),
                             announcementBanner.GetHandle());
}

// Slide does not report whether it reached its target or gave up, so both handles are tested after
// it just as after the plain waits.
engine::Routine Animation_Controller::AnnouncementSteps(engine::Handle<Animation_Controller> self,
                                                        engine::Handle<engine::GameObject> banner) {
    co_await engine::WaitGameSeconds(0.25);
    if (!self || !banner) {
        co_return;
    }
    engine::Handle<engine::GameObject> gameLabel;
    engine::Handle<engine::GameObject> roundLabel;
    // Child order matters: the first child becomes the upper label, the second the lower one. If
    // the canvas is not found, both handles stay empty and the banner slides alone.
    if (engine::GameObject* canvas = self->GetRuntime().Scenes().Find(BannerCanvasName)) {
        gameLabel = canvas->Child(0);
        roundLabel = canvas->Child(1);
    }
    TableFrame frame = self->Frame();
    co_await Slide(self, banner, {frame.x, BannerHeightShare * frame.height}, BannerPhaseSeconds,
                   "ShowAnnouncementBanner", gameLabel, roundLabel);
    if (!self || !banner) {
        co_return;
    }
    co_await engine::WaitGameSeconds(BannerHoldSeconds);
    if (!self || !banner) {
        co_return;
    }
    // Measured again, as the background may have moved or changed size during the hold. The exit
    // lies one table width right of its position: x 400 and width 800 give 1200.
    frame = self->Frame();
    co_await Slide(self, banner, {frame.x + frame.width, BannerHeightShare * frame.height},
                   BannerPhaseSeconds, "ShowAnnouncementBanner", gameLabel, roundLabel);
    engine::GameObject* object = banner.Get();
    if (!self || object == nullptr) {
        co_return;
    }
    const engine::Rect picture = PictureBounds(*object);
    // Read before the parking move, so the labels are left around the exit point while the banner
    // jumps to minus half its width, for example x -150 for a width of 300.
    const engine::Vector3 before = object->Transform().Position();
    PutAt(object->Transform(), {-0.5F * picture.width, BannerHeightShare * self->Frame().height});
    PlaceLabels(gameLabel, roundLabel, before, picture.height);
}

// Eases by a share of the remaining way: with dt 0.02 and speed 10 the factor is 0.2, so 100 units
// left become 80, then 64. The loop ends only after phaseSeconds have passed, even if the panel
// starts on its target, and the snap removes the small remainder.
engine::Routine Animation_Controller::Slide(engine::Handle<Animation_Controller> self,
                                            engine::Handle<engine::GameObject> panel,
                                            engine::Vector2 target, double phaseSeconds,
                                            const char* what,
                                            engine::Handle<engine::GameObject> gameLabel,
                                            engine::Handle<engine::GameObject> roundLabel) {
    double elapsed = 0.0;
    for (bool finished = false; !finished;) {
        engine::GameObject* object = panel.Get();
        if (!self || object == nullptr) {
            co_return;
        }
        const double dt = self->GetRuntime().Time().DeltaTime();
        engine::Transform& transform = object->Transform();
        // The labels are laid out from the position before this step, so they trail a moving panel
        // by one frame.
        const engine::Vector3 before = transform.Position();
        GlidePosition(transform, target, GlideFactor(dt, self->animationSpeed, 1.0F));
        PlaceLabels(gameLabel, roundLabel, before, PictureBounds(*object).height);
        // Arrival is tested before Overdue, which logs an error when it fires, so a panel that has
        // arrived late causes no false report.
        if (elapsed > phaseSeconds && (ArrivedByRatio(transform.Position().XY(), target) ||
                                       steps::Overdue(*self, elapsed, what))) {
            PutAt(transform, target);
            finished = true;
        }
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

engine::Routine Animation_Controller::showZumbraBanner(engine::GameObject& zumbraBanner,
                                                       float wantedScale) {
    return SweepSteps(engine::Handle<Animation_Controller>(this), zumbraBanner.GetHandle(),
                      wantedScale);
}

engine::Routine Animation_Controller::SweepSteps(engine::Handle<Animation_Controller> self,
                                                 engine::Handle<engine::GameObject> banner,
                                                 float wantedScale) {
    // Fetches the renderer afresh on each call, because a pointer kept across a wait could outlive
    // the banner. The captured reference names the routine's own parameter, which lives as long as
    // the routine.
    auto picture = [&banner]() -> engine::SpriteRenderer* {
        engine::GameObject* object = banner.Get();
        return object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    if (!self || !banner) {
        co_return;
    }
    // Shrunk before the picture is switched on, so it does not flash up at its former size.
    banner->Transform().SetLocalScale({0.0F, 0.0F, 0.0F});
    if (engine::SpriteRenderer* renderer = picture()) {
        renderer->SetEnabled(true);
    }
    const double span = SweepPhaseSpan * SweepPhaseSeconds;
    for (double counter = 0.0; counter < span;) {
        const float share = static_cast<float>(std::clamp(counter / SweepPhaseSeconds, 0.0, 1.0));
        banner->Transform().SetLocalScale({wantedScale * share, wantedScale * share, 0.0F});
        // The clock is read before the yield and the handles are tested after it, which guards the
        // next pass. The burst loop tests at its top instead, and so covers the hold before it as
        // well.
        counter += self->GetRuntime().Time().DeltaTime();
        co_await engine::NextFrame();
        if (!self || !banner) {
            co_return;
        }
    }
    co_await engine::WaitGameSeconds(SweepHoldSeconds);
    for (double counter = 0.0; counter < span;) {
        if (!self || !banner) {
            co_return;
        }
        const double dt = self->GetRuntime().Time().DeltaTime();
        const float share = static_cast<float>(std::clamp(counter / SweepPhaseSeconds, 0.0, 1.0));
        // At share 0 this equals wantedScale, so the burst takes over from the held size without a
        // jump.
        const float scale = wantedScale + SweepBurstGrowth * wantedScale * share;
        banner->Transform().SetLocalScale({scale, scale, 0.0F});
        // The fade is per frame, as it always was; a frozen clock holds it too.
        if (engine::SpriteRenderer* renderer = picture(); renderer != nullptr && dt > 0.0) {
            // From alpha 1, 16 moving frames leave 0.04.
            renderer->SetColor({1.0F, 1.0F, 1.0F, renderer->GetColor().a - SweepAlphaStep});
        }
        counter += dt;
        co_await engine::NextFrame();
    }
    if (!self || !banner) {
        co_return;
    }
    // Switched off before full alpha returns, so the picture does not reappear. The restored
    // colour matters for the next run, which does not set alpha at its start.
    if (engine::SpriteRenderer* renderer = picture()) {
        renderer->SetEnabled(false);
        renderer->SetColor({1.0F, 1.0F, 1.0F, 1.0F});
    }
    banner->Transform().SetLocalScale({1.0F, 1.0F, 0.0F});
}

engine::Routine Animation_Controller::showFinishForm(engine::GameObject& finishFormBackground,
                                                     bool firstTime) {
    return FinishFormSteps(engine::Handle<Animation_Controller>(this),
                           finishFormBackground.GetHandle(), firstTime);
}

engine::Routine Animation_Controller::FinishFormSteps(engine::Handle<Animation_Controller> self,
                                                      engine::Handle<engine::GameObject> form,
                                                      bool firstTime) {
    if (!self) {
        co_return;
    }
    // Only the controller needs testing before this, since Slide checks the form before touching
    // it.
    const TableFrame frame = self->Frame();
    co_await Slide(self, form, {frame.x, BannerHeightShare * frame.height}, FormPhaseSeconds,
                   "showFinishForm", {}, {});
    // Slide also returns when an object has vanished; no countdown is scheduled then, nor on later
    // showings.
    if (!self || !form || !firstTime) {
        co_return;
    }
    self->GetRuntime().Log().Info(
        "interstitial called from show finish form in animation controller");
    Animation_Controller* controller = self.Get();
    controller->CallLater(AdCountdownCall, AdCountdownDelay,
                          [controller] { controller->ShowAdCountdownView(); });
}

// Whether an advert is loaded is decided when the delayed call runs, so one that finishes loading
// during the 60 s still counts. If either instance is null or nothing is loaded, a log line is
// written and no retry is scheduled.
void Animation_Controller::ShowAdCountdownView() {
    const auto* adverts = Marrowgate::Controllers::AdmobController::Instance();
    AdPanelCounter* counter = AdPanelCounter::Instance();
    if (adverts != nullptr && adverts->IsInterstitialLoaded && counter != nullptr) {
        StartRoutine(counter->Countdown());
        return;
    }
    GetRuntime().Log().Info("Interstitial is not loaded; no advert countdown");
}
