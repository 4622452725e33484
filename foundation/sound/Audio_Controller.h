#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "foundation/events/SoundEvents.h"

// The sound-effect player: turns PlaySfxEvent into PlaySoundEvent with the effect's clip, while
// the preference "sound" is exactly 1. Clips load once, when it starts; a missing resource loads
// as no clip and its effect plays nothing. A value outside the seven effects is logged and
// ignored.
class Audio_Controller : public engine::Component {
public:
    // The resource path of each effect, by SfxType number.
    static constexpr std::array<std::string_view, 7> clipPaths{
        "Sounds/shuffle",    "Sounds/dealCard", "Sounds/Alert-Button", "Sounds/cardmove",
        "Sounds/cardflip-2", "Sounds/Coin",     "Sounds/zumbra-swipe"};

    const engine::audio::AudioClip* cardShuffleAudio = nullptr;
    const engine::audio::AudioClip* dealCardAudio = nullptr;
    const engine::audio::AudioClip* buttonClickAudio = nullptr;
    const engine::audio::AudioClip* directCardAudio = nullptr;
    const engine::audio::AudioClip* normalMoveAudio = nullptr;
    const engine::audio::AudioClip* coinAudio = nullptr;
    const engine::audio::AudioClip* zumbraAudio = nullptr;

    void PlaySfxHandler(const Marrowgate::EventManagement::GameEvents::PlaySfxEvent& eventDetails);
    void PlaySoundIfPlayable(const engine::audio::AudioClip* clip);

    void PlayCardShuffleAudio() { PlaySoundIfPlayable(cardShuffleAudio); }
    void PlayDealCardAudio() { PlaySoundIfPlayable(dealCardAudio); }
    void PlayButtonClickAudio() { PlaySoundIfPlayable(buttonClickAudio); }
    void PlayDirectCardAudio() { PlaySoundIfPlayable(directCardAudio); }
    void PlayNormalMoveAudio() { PlaySoundIfPlayable(normalMoveAudio); }
    void PlayCoinAudio() { PlaySoundIfPlayable(coinAudio); }
    void PlayZumbraAudio() { PlaySoundIfPlayable(zumbraAudio); }

protected:
    void Start() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    [[nodiscard]] std::array<const engine::audio::AudioClip**, 7> Slots();
};
