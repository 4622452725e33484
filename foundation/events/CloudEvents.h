#pragma once

#include "foundation/bus/GameEvent.h"

// Start-up of the hosted services and of the online layer.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// The authentication layer finished its start-up.
class FirebaseInitializedEvent : public GameEvent {};

// The cloud services are ready (or, on menu re-entry, the online layer is connected).
class FirebaseUtilInitializedEvent : public GameEvent {};

// Ask whether the online layer is started.
class CheckIsConnectedEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
