/*
 * Fills and runs the form shown at the end of a match. While active it listens for two events: one
 * brings the result and writes texts, banner and medal, the other reports that the opponent wants
 * a rematch. Its buttons answer by raising events of their own, and Update waits for the form to
 * be fully visible before scheduling the advert countdown.
 */
#include "table/singleplayer/FinishFormPopup.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/bus/EventManager.h"
#include "platform/PreferencesStore.h"
#include "table/singleplayer/PopupPlacement.h"
#include "table/singleplayer/TableTexts.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using EventManagement::GameEvents::RematchOfferedEvent;
using EventManagement::GameEvents::SetFinishFormEvent;

void Write(const engine::Handle<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

void Picture(const engine::Handle<engine::ui::Image>& image, const engine::Sprite* sprite) {
    if (engine::ui::Image* found = image.Get()) {
        found->SetSprite(sprite);
    }
}

}  // namespace

void FinishFormPopup::BecameActive() {
    auto& bus = EventManager::Instance();
    bus.AddListener(Listener<&FinishFormPopup::SetFinishFormHandler>(this));
    bus.AddListener(Listener<&FinishFormPopup::RematchOfferedHandler>(this));
}

void FinishFormPopup::BecameInactive() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(Listener<&FinishFormPopup::SetFinishFormHandler>(this));
    bus.RemoveListener(Listener<&FinishFormPopup::RematchOfferedHandler>(this));
}

// Texts are fetched anew for each result, so they follow the language set at that moment.
// Rewriting the rematch caption also replaces the wording an earlier offer left there.
void FinishFormPopup::SetFinishFormHandler(const SetFinishFormEvent& eventDetails) {
    const auto& texts = Controllers::Texts();
    Write(finishFormEnemyName, eventDetails.EnemyName);
    Write(finishFormPoints, eventDetails.Points);
    // The cast makes one comparison enough for both ends of the range: a negative index such as −1
    // becomes a huge number, fails the test against BannerCount and gives no picture.
    const auto language = static_cast<std::size_t>(texts.CurrentLanguageIndex());
    const Banners& banners = eventDetails.IsWin ? winBanner : loseBanner;
    Picture(finishFormBanner, language < BannerCount ? banners[language] : nullptr);
    Picture(finishFormMedall, eventDetails.IsWin ? winMedall : loseMedall);
    Write(vsText, texts.GetVersusString());
    Write(pointsText, texts.GetPointsString());
    Write(rematchButtonText, texts.GetRematchString());
    Write(backButtonText, texts.GetBackToOverviewString());
    if (engine::ui::RectTransform* container = subContainer.Get()) {
        Helpers::PlaceBetweenAreas(*container, eventDetails.PlayerAreaHeight,
                                   eventDetails.EnemyAreaHeight, eventDetails.SafeAreaPositionY);
    }
}

// Counterpart of Rematch: the button that a multiplayer request disabled can be pressed again, now
// to accept the offer.
void FinishFormPopup::RematchOfferedHandler(const RematchOfferedEvent& eventDetails) {
    static_cast<void>(eventDetails);
    Write(rematchButtonText, "Opponent Wants To Rematch");
    if (engine::ui::Button* button = rematchButton.Get()) {
        button->SetInteractable(true);
    }
}

// In multiplayer the form stays open with its button disabled, so the request is not sent twice
// while the opponent decides. Otherwise it closes at once; a missing preferences store or an unset
// "Multiplayer" value counts as single-player.
void FinishFormPopup::Rematch() {
    EventManager::Instance().Raise(EventManagement::GameEvents::RematchButtonClickedEvent());
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    if (preferences != nullptr && preferences->GetInt("Multiplayer", 0) != 0) {
        if (engine::ui::Button* button = rematchButton.Get()) {
            button->SetInteractable(false);
        }
    } else if (engine::ui::Popup* popup = thisPopup.Get()) {
        popup->Hide();
    }
}

void FinishFormPopup::Back() {
    EventManager::Instance().Raise(EventManagement::GameEvents::BackButtonClickedEvent());
}

// Checked each frame, because the form passes through other states before Visible and the delay
// should count from there.
void FinishFormPopup::Update() {
    const engine::ui::Popup* popup = thisPopup.Get();
    if (adScheduled_ || popup == nullptr ||
        popup->GetState() != engine::ui::Popup::State::Visible) {
        return;
    }
    // Set before the call is scheduled, so later frames return early and do not schedule it again.
    adScheduled_ = true;
    GetRuntime().Log().Info("interstitial called from FinishFormPopup");
    // The delayed call holds a handle instead of `this`, since the form may be gone when the delay
    // ends; the call then does nothing.
    CallLater(std::string(Controllers::showAdCountdownViewCall),
              Controllers::adCountdownDelaySeconds, [self = engine::Handle<FinishFormPopup>(this)] {
                  if (FinishFormPopup* form = self.Get()) {
                      form->ShowAdCountdownView();
                  }
              });
}

// isAdShowed is set only when the countdown reports success, and a failed attempt leaves it
// unchanged.
void FinishFormPopup::ShowAdCountdownView() {
    if (Controllers::ShowAdCountdownView(*this)) {
        isAdShowed = true;
    }
}

// Points a copied form at its own labels, images and buttons. A handle left out here would keep
// writing to the form it was copied from.
void FinishFormPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    finishFormEnemyName = map.Remap(finishFormEnemyName);
    finishFormPoints = map.Remap(finishFormPoints);
    finishFormBanner = map.Remap(finishFormBanner);
    finishFormMedall = map.Remap(finishFormMedall);
    subContainer = map.Remap(subContainer);
    vsText = map.Remap(vsText);
    pointsText = map.Remap(pointsText);
    rematchButtonText = map.Remap(rematchButtonText);
    backButtonText = map.Remap(backButtonText);
    rematchButton = map.Remap(rematchButton);
}

}  // namespace Marrowgate::UI::Popups
