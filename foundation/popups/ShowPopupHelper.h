#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "foundation/events/PopupEvents.h"

namespace Marrowgate::Helpers {

// The popup service of a scene: turns the popup events of the bus into calls of the UI
// framework, which keeps the templates by name. A show out of queue has the popup active (and
// on the bus) before the raise returns, so the raiser can fill it with its next event. In a
// scene without this service the popup events are dropped.
//
// The queue (names appended by ShowPopupQueueEvent, stepped by ShowPopupInQueueEvent) keeps its
// position within the list: a step past either end stays at that end, and queue events on an
// empty list show nothing.
class ShowPopupHelper : public engine::Component {
public:
    std::vector<std::string> popupNames;
    int currentPopupIndex = 0;

    void Show(std::string_view popupName);
    void ShowOutOfQueue(std::string_view popupName);
    void Hide(std::string_view popupName);

    void ShowPopupQueueEventHandler(const EventManagement::ShowPopupQueueEvent& eventDetails);
    void ShowPopupInQueueEventHandler(const EventManagement::ShowPopupInQueueEvent& eventDetails);
    void ShowPopupOutOfQueueEventHandler(
        const EventManagement::ShowPopupOutOfQueueEvent& eventDetails);
    void ResetPopupQueueEventHandler(const EventManagement::ResetPopupQueueEvent& eventDetails);
    void HidePopupHandler(const EventManagement::HidePopupEvent& eventDetails);

protected:
    void BecameActive() override;
    void BecameInactive() override;
};

}  // namespace Marrowgate::Helpers
