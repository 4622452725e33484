#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/TableEvents.h"

namespace Marrowgate::UI::Popups {

// The finish popup "PopupFinishForm": filled and placed by the SetFinishFormEvent raised right
// after its show (the banner and medal of a win or a loss in the device language, the captions,
// the opponent's name and the points). Its buttons (bound by the scene) raise
// RematchButtonClickedEvent and BackButtonClickedEvent. In the first frame in which it is
// visible it schedules one advert countdown, 60 s of game time later, on itself.
class FinishFormPopup : public engine::Cloneable<FinishFormPopup> {
public:
    static constexpr std::size_t BannerCount = 6;
    using Banners = std::array<const engine::Sprite*, BannerCount>;

    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> finishFormEnemyName;
    engine::Handle<engine::ui::Label> finishFormPoints;
    engine::Handle<engine::ui::Image> finishFormBanner;
    engine::Handle<engine::ui::Image> finishFormMedall;
    engine::Handle<engine::ui::RectTransform> subContainer;
    engine::Handle<engine::ui::Label> vsText;
    engine::Handle<engine::ui::Label> pointsText;
    engine::Handle<engine::ui::Label> rematchButtonText;
    engine::Handle<engine::ui::Label> backButtonText;
    engine::Handle<engine::ui::Button> rematchButton;
    // Pictures by language index: German, Portuguese, French, Italian, Spanish, other.
    const engine::Sprite* winMedall = nullptr;
    Banners winBanner{};
    const engine::Sprite* loseMedall = nullptr;
    Banners loseBanner{};
    bool isAdShowed = false;

    void SetFinishFormHandler(const EventManagement::GameEvents::SetFinishFormEvent& eventDetails);
    void RematchOfferedHandler(
        const EventManagement::GameEvents::RematchOfferedEvent& eventDetails);
    void Rematch();
    void Back();
    void ShowAdCountdownView();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Update() override;

private:
    bool adScheduled_ = false;
};

}  // namespace Marrowgate::UI::Popups
