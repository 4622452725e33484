#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "foundation/events/SoundEvents.h"

namespace Marrowgate::Controllers {

// The sound player: plays PlaySoundEvent's clip on a pooled player, and keeps the runtime mixer's
// level "Sound" at 0 dB while the preference "sound" is not 0 and at -80 dB while it is 0 (or
// missing), set when it starts and at every SoundSettingsChangedEvent.
class SoundController : public engine::Component {
public:
    static constexpr float onLevelDb = 0.0F;

    void CheckSoundSettings();
    void PlaySound(const engine::audio::AudioClip* clip, float volume,
                   engine::audio::AudioMixerGroup* group, bool isLooped);

    void PlaySoundHandler(const EventManagement::GameEvents::PlaySoundEvent& eventDetails);
    void SoundSettingsChangedHandler(
        const EventManagement::GameEvents::SoundSettingsChangedEvent& eventDetails);

protected:
    void Start() override;
    void BecameActive() override;
    void BecameInactive() override;
};

}  // namespace Marrowgate::Controllers
