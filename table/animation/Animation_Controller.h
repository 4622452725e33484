#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/animation/AnimationSteps.h"
#include "table/animation/TableAnimations.h"

class Place_Controller;

// The older table's animation controller: the routines of Marrowgate::Controllers::
// AnimationController under lower-camel-case names, with the older finish test (per axis, within
// 0.999..1.001 of the target: positive targets only, as the older table's coordinates are), no
// log lines, and the cards back to the deck after 0.5 s + 0.5 s; plus the sliding announcement
// banner, the pulsing sweep banner and the sliding finish form.
//
// A glide that has not arrived after 10 s of game time (a target the older test cannot reach)
// is logged as an error and put on its target, so the match goes on; it never fires while the
// game clock stands still.
class Animation_Controller : public Marrowgate::Controllers::detail::TableAnimations {
public:
    static constexpr double MaxGlideSeconds = 10.0;
    static constexpr double BannerPhaseSeconds = 0.15;
    static constexpr double FormPhaseSeconds = 0.25;
    static constexpr double SweepPhaseSeconds = 0.25;
    static constexpr float BannerHeightShare = 0.55F;
    static constexpr float SweepAlphaStep = 0.06F;
    static constexpr double AdCountdownDelay = 60.0;

    void setPlaces(const std::array<engine::Handle<engine::GameObject>, 3>& value);
    void setDealerCoin(engine::Handle<engine::GameObject> value);
    void setBackground(engine::Handle<engine::GameObject> value);
    void setPlayerPlaceInformationBackground(engine::Handle<engine::GameObject> value);
    void setEnemyPlaceInformationBackground(engine::Handle<engine::GameObject> value);
    void setSinglePlayerGameController(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void setMultiPlayerGameController(Marrowgate::Abstract::PlayerGameControllerRef controller);

    [[nodiscard]] engine::Routine showDealerCoin();
    [[nodiscard]] engine::Routine moveDealerCoin(bool myTurn);
    [[nodiscard]] engine::Routine renderPlaces();
    [[nodiscard]] engine::Routine showDirectCardMove(engine::GameObject& directCard);
    [[nodiscard]] engine::Routine showNormalMove(Marrowgate::Abstract::CardObjects selectedCards,
                                                 engine::Vector2 collectionPoint,
                                                 engine::Vector2 stackPosition, bool myTurn);
    [[nodiscard]] engine::Routine makeCollectionMove(Marrowgate::Abstract::CardObjects cards,
                                                     engine::Vector2 collectionPoint,
                                                     engine::Vector2 stackPosition);
    // Waits 0.5 s, resets the cards, waits 0.5 s, then HideCardsCallback.
    [[nodiscard]] engine::Routine hideCards(Marrowgate::Abstract::CardObjects cards);

    // The banner slides in to (X, 0.55 H) of the background, stays 1 s and slides out to the
    // right, carrying the two labels of "AnnouncmentBannerCanvas"; then it is parked left of
    // the table. Calls nothing back.
    [[nodiscard]] engine::Routine ShowAnnouncementBanner(engine::GameObject& announcementBanner);
    // Grows to wantedScale in 0.25 s, holds 1 s, bursts to three times the size while fading
    // (0.06 alpha per moving frame); ends switched off at scale (1, 1, 0) and full colour.
    [[nodiscard]] engine::Routine showZumbraBanner(engine::GameObject& zumbraBanner,
                                                   float wantedScale);
    // Slides the form to (X, 0.55 H); on the first showing schedules the advert countdown 60 s
    // later on this controller.
    [[nodiscard]] engine::Routine showFinishForm(engine::GameObject& finishFormBackground,
                                                 bool firstTime);

    [[nodiscard]] static bool checkForFinishedAnimation(engine::Vector2 objectPosition,
                                                        engine::Vector2 targetPosition);
    [[nodiscard]] Place_Controller* getPlaceByCard(const engine::GameObject& card) const;

    // AnimationHost
    [[nodiscard]] const Marrowgate::Controllers::detail::AnimationRules& Rules() const override {
        return rules_;
    }
    [[nodiscard]] engine::Routine Relayout() override { return renderPlaces(); }

private:
    struct TableFrame {
        float x = 0.0F;
        float width = 0.0F;
        float height = 0.0F;
    };

    [[nodiscard]] TableFrame Frame() const;
    void ShowAdCountdownView();

    static engine::Routine AnnouncementSteps(engine::Handle<Animation_Controller> self,
                                             engine::Handle<engine::GameObject> banner);
    // Glides the panel to the target at rate 1, taking the banner's labels along where given;
    // ends at the frame step after its snap, or early when the panel or this controller is gone.
    static engine::Routine Slide(engine::Handle<Animation_Controller> self,
                                 engine::Handle<engine::GameObject> panel, engine::Vector2 target,
                                 double phaseSeconds, const char* what,
                                 engine::Handle<engine::GameObject> gameLabel,
                                 engine::Handle<engine::GameObject> roundLabel);
    static engine::Routine SweepSteps(engine::Handle<Animation_Controller> self,
                                      engine::Handle<engine::GameObject> banner, float wantedScale);
    static engine::Routine FinishFormSteps(engine::Handle<Animation_Controller> self,
                                           engine::Handle<engine::GameObject> form, bool firstTime);

    static constexpr Marrowgate::Controllers::detail::AnimationRules rules_{true, false, 0.5, 0.5,
                                                                            MaxGlideSeconds};
};
