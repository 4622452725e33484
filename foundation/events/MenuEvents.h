#pragma once

#include "foundation/bus/GameEvent.h"

// The older menus.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// Open the older options menu.
class ShowOptionsEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
