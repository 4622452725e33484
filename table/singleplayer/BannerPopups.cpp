/*
 * Runs two self-closing banners that differ only in what they display. Each listens on the event
 * bus while active, takes its position (and, for the announcement, its labels) from its event, and
 * adds up game time in Update until it hides itself. The event therefore has to be raised after
 * the banner has become active.
 */
#include "table/singleplayer/BannerPopups.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "table/singleplayer/PopupPlacement.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;

// Accumulates the frame's game time; true once the banner has been up for hideTime.
bool BannerTimeUp(engine::Component& banner, double& time, double hideTime) {
    // `time` is the calling banner's own field, so the two banners count independently. With
    // hideTime 1.0 and frames of 0.25 s, the fourth call reaches 1.0 and returns true, as the
    // limit itself counts.
    time += banner.GetRuntime().Time().DeltaTime();
    return time >= hideTime;
}

void HideOnce(const engine::Handle<engine::ui::Popup>& popup) {
    if (engine::ui::Popup* found = popup.Get()) {
        found->Hide();
    }
}

}  // namespace

void ZumbraBannerPopup::BecameActive() {
    EventManager::Instance().AddListener(Listener<&ZumbraBannerPopup::ZumbraBannerHandler>(this));
}

// Removes the same method and object pair that BecameActive added; the two calls have to stay
// matched, or the bus would keep calling an inactive banner.
void ZumbraBannerPopup::BecameInactive() {
    EventManager::Instance().RemoveListener(
        Listener<&ZumbraBannerPopup::ZumbraBannerHandler>(this));
}

void ZumbraBannerPopup::ZumbraBannerHandler(
    const EventManagement::GameEvents::ZumbraBannerEvent& eventDetails) {
    if (engine::ui::RectTransform* container = subContainer.Get()) {
        Helpers::PlaceBetweenAreas(*container, eventDetails.PlayerAreaHeight,
                                   eventDetails.EnemyAreaHeight, eventDetails.SafeAreaPositionY);
    }
}

void ZumbraBannerPopup::Update() {
    if (BannerTimeUp(*this, time, hideTime)) {
        HideOnce(thisPopup);
    }
}

// A copied banner starts with the handles of its source; each is exchanged here for its
// counterpart in the copy. A new handle field needs its own line, or the copy would act on the
// source's objects.
void ZumbraBannerPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    subContainer = map.Remap(subContainer);
}

void AnnouncementBannerPopup::BecameActive() {
    EventManager::Instance().AddListener(
        Listener<&AnnouncementBannerPopup::AnnouncementBannerHandler>(this));
}

void AnnouncementBannerPopup::BecameInactive() {
    EventManager::Instance().RemoveListener(
        Listener<&AnnouncementBannerPopup::AnnouncementBannerHandler>(this));
}

void AnnouncementBannerPopup::AnnouncementBannerHandler(
    const EventManagement::GameEvents::AnnouncementBannerEvent& eventDetails) {
    if (engine::ui::Label* label = gameLabel.Get()) {
        label->SetText(eventDetails.GameLabel);
    }
    if (engine::ui::Label* label = roundLabel.Get()) {
        label->SetText(eventDetails.RoundLabel);
    }
    // Labels and container are looked up separately, so a missing one does not keep the others
    // from being set.
    if (engine::ui::RectTransform* container = subContainer.Get()) {
        Helpers::PlaceBetweenAreas(*container, eventDetails.PlayerAreaHeight,
                                   eventDetails.EnemyAreaHeight, eventDetails.SafeAreaPositionY);
    }
}

void AnnouncementBannerPopup::Update() {
    if (BannerTimeUp(*this, time, hideTime)) {
        HideOnce(thisPopup);
    }
}

void AnnouncementBannerPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    gameLabel = map.Remap(gameLabel);
    roundLabel = map.Remap(roundLabel);
    subContainer = map.Remap(subContainer);
}

}  // namespace Marrowgate::UI::Popups
