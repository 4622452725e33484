#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/TableEvents.h"

namespace Marrowgate::UI::Popups {

// The sweep banner "PopupZumbraBanner": placed between the player areas by the ZumbraBannerEvent
// raised right after its show; it hides itself once hideTime seconds of game time have passed
// (so it stays up while the game clock stands still).
class ZumbraBannerPopup : public engine::Cloneable<ZumbraBannerPopup> {
public:
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::RectTransform> subContainer;
    double hideTime = 1.0;
    double time = 0.0;

    void ZumbraBannerHandler(const EventManagement::GameEvents::ZumbraBannerEvent& eventDetails);
    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Update() override;
};

// The announcement "PopupAnnouncementBanner" of a new game or round: the game and round labels
// of the AnnouncementBannerEvent raised right after its show, placed between the player areas;
// it hides itself like the sweep banner.
class AnnouncementBannerPopup : public engine::Cloneable<AnnouncementBannerPopup> {
public:
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> gameLabel;
    engine::Handle<engine::ui::Label> roundLabel;
    engine::Handle<engine::ui::RectTransform> subContainer;
    double hideTime = 1.0;
    double time = 0.0;

    void AnnouncementBannerHandler(
        const EventManagement::GameEvents::AnnouncementBannerEvent& eventDetails);
    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Update() override;
};

}  // namespace Marrowgate::UI::Popups
