#pragma once

#include "foundation/bus/GameEvent.h"
#include "foundation/enums/SfxType.h"

// Sound effects by kind and the sound setting.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// Play one of the seven sound effects.
class PlaySfxEvent : public GameEvent {
public:
    explicit PlaySfxEvent(Marrowgate::Enums::SfxType sfxType) : SfxType(sfxType) {}

    Marrowgate::Enums::SfxType SfxType;
};

// The sound setting changed.
class SoundSettingsChangedEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
