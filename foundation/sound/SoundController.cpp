/*
 * Plays the clips that PlaySoundEvent asks for and sets the mixer's sound level from the
 * preference "sound". Each play request takes a player from the audio service, sets it up and
 * starts it. The level is read only at the start and on SoundSettingsChangedEvent, so code that
 * changes the preference must raise that event for the mixer to follow.
 */
#include "foundation/sound/SoundController.h"

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "foundation/bus/EventManager.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::Controllers {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;

}  // namespace

void SoundController::Start() {
    // Sets the first level; without it the mixer would keep whatever level it has until a settings
    // event arrives.
    CheckSoundSettings();
}

void SoundController::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&SoundController::PlaySoundHandler>(this));
    bus.AddListener(Listener<&SoundController::SoundSettingsChangedHandler>(this));
}

void SoundController::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&SoundController::PlaySoundHandler>(this));
    bus.RemoveListener(Listener<&SoundController::SoundSettingsChangedHandler>(this));
}

void SoundController::CheckSoundSettings() {
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    // Any value but 0 selects onLevelDb; a missing store or key reads as 0 and so silences the
    // mixer.
    const int sound = preferences == nullptr ? 0 : preferences->GetInt("sound", 0);
    GetRuntime().Get<engine::audio::Audio>().Mixer().SetFloat(
        engine::audio::AudioMixer::kSoundLevel,
        sound != 0 ? onLevelDb : engine::audio::AudioMixer::kSilentDb);
}

void SoundController::PlaySound(const engine::audio::AudioClip* clip, float volume,
                                engine::audio::AudioMixerGroup* group, bool isLooped) {
    engine::audio::SoundPlayer& player = GetRuntime().Get<engine::audio::Audio>().FreePlayer();
    // Clip, volume and loop are set for every request before Play, so none of these carries over
    // from an earlier use of the player.
    player.SetClip(clip);
    if (group != nullptr) {
        player.SetOutputGroup(*group);
    }
    player.SetVolume(volume);
    player.SetLoop(isLooped);
    player.Play();
}

void SoundController::PlaySoundHandler(
    const EventManagement::GameEvents::PlaySoundEvent& eventDetails) {
    PlaySound(eventDetails.audioClip, eventDetails.Volume, eventDetails.AudioMixerGroup,
              eventDetails.IsLooped);
}

void SoundController::SoundSettingsChangedHandler(
    const EventManagement::GameEvents::SoundSettingsChangedEvent& eventDetails) {
    static_cast<void>(eventDetails);
    CheckSoundSettings();
}

}  // namespace Marrowgate::Controllers
