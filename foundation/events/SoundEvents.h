#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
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

// Play a clip on a pooled sound player. The clip and group belong to the runtime's audio and
// outlive the raise; no clip plays nothing, no group keeps the player's own.
class PlaySoundEvent : public GameEvent {
public:
    PlaySoundEvent(const engine::audio::AudioClip* clip, float volume,
                   engine::audio::AudioMixerGroup* audioMixerGroup, bool isLooped)
        : audioClip(clip), Volume(volume), AudioMixerGroup(audioMixerGroup), IsLooped(isLooped) {}

    const engine::audio::AudioClip* audioClip;
    float Volume;
    engine::audio::AudioMixerGroup* AudioMixerGroup;
    bool IsLooped;
};

// The sound setting changed.
class SoundSettingsChangedEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
