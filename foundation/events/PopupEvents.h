#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/bus/GameEvent.h"

// Popups shown and hidden by name, and the fill event of the error popup.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement {

// Hide the popup of that name.
class HidePopupEvent : public GameEvent {
public:
    explicit HidePopupEvent(std::string popupName) : PopupName(std::move(popupName)) {}

    std::string PopupName;
};

// Set the popup queue's position back to its first name.
class ResetPopupQueueEvent : public GameEvent {};

// Hide the visible queued popup and show the next (true) or previous (false) name.
class ShowPopupInQueueEvent : public GameEvent {
public:
    explicit ShowPopupInQueueEvent(bool isNext) : IsNext(isNext) {}

    bool IsNext;
};

// Show the popup of that name at once; it is active when the raise returns.
class ShowPopupOutOfQueueEvent : public GameEvent {
public:
    explicit ShowPopupOutOfQueueEvent(std::string popupName) : PopupName(std::move(popupName)) {}

    std::string PopupName;
};

// Append names to the popup queue and show its first name.
class ShowPopupQueueEvent : public GameEvent {
public:
    explicit ShowPopupQueueEvent(std::vector<std::string> popupNames)
        : PopupNames(std::move(popupNames)) {}

    std::vector<std::string> PopupNames;
};

}  // namespace Marrowgate::EventManagement

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// The text of the error popup, raised right after showing it.
class SetErrorMessageEvent : public GameEvent {
public:
    explicit SetErrorMessageEvent(std::string errorMessage)
        : ErrorMessage(std::move(errorMessage)) {}

    std::string ErrorMessage;
};

}  // namespace Marrowgate::EventManagement::GameEvents
