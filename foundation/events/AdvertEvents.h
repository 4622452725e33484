#pragma once

#include "foundation/bus/GameEvent.h"

// Bottom banner, full-screen advert and the house advert.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// The house advert was tapped (true) or closed (false).
class CloseQuorvexAdEvent : public GameEvent {
public:
    explicit CloseQuorvexAdEvent(bool afterClick) : AfterClick(afterClick) {}

    bool AfterClick;
};

// Request a bottom banner advert.
class RequestBannerEvent : public GameEvent {};

// Show the full-screen advert now; the countdown raises it at its end.
class ShowInterstitialEvent : public GameEvent {};

// Hide the bottom banner; raised when the table scene starts.
class HideBannerEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
