/*
 * Maps effect numbers to clips and raises the matching sound events. Start fills the clip members
 * through the same slot table from which PlaySfxHandler later picks. Event-driven and direct play
 * calls both pass through PlaySoundIfPlayable, which checks the preference; the playing itself is
 * left to the listeners of PlaySoundEvent.
 */
#include "foundation/sound/Audio_Controller.h"

#include <cstddef>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/SfxType.h"
#include "platform/PreferencesStore.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using Marrowgate::EventManagement::GameEvents::PlaySfxEvent;
using Marrowgate::EventManagement::GameEvents::PlaySoundEvent;

}  // namespace

// The order must match clipPaths and the SfxType numbers: slot 5 is coinAudio, loaded from
// "Sounds/Coin". The slots point at the members, so Start can write through them.
std::array<const engine::audio::AudioClip**, 7> Audio_Controller::Slots() {
    return {&cardShuffleAudio, &dealCardAudio, &buttonClickAudio, &directCardAudio,
            &normalMoveAudio,  &coinAudio,     &zumbraAudio};
}

void Audio_Controller::Start() {
    auto& audio = GetRuntime().Get<engine::audio::Audio>();
    auto slots = Slots();
    for (std::size_t effect = 0; effect < slots.size(); ++effect) {
        *slots[effect] = audio.LoadClip(clipPaths[effect]);
    }
}

void Audio_Controller::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(Listener<&Audio_Controller::PlaySfxHandler>(this));
}

void Audio_Controller::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&Audio_Controller::PlaySfxHandler>(this));
}

void Audio_Controller::PlaySfxHandler(const PlaySfxEvent& eventDetails) {
    const int effect = static_cast<int>(eventDetails.SfxType);
    // Guards the array access below, which relies on sfxTypeCount being no larger than the number
    // of slots.
    if (effect < 0 || effect >= Marrowgate::Enums::sfxTypeCount) {
        GetRuntime().Log().Error("No sound effect " + std::to_string(effect) + "; nothing played.");
        return;
    }
    PlaySoundIfPlayable(*Slots()[static_cast<std::size_t>(effect)]);
}

void Audio_Controller::PlaySoundIfPlayable(const engine::audio::AudioClip* clip) {
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    // Read at every call, so a changed preference counts from the next effect on. A missing store
    // or key means off.
    if (preferences == nullptr || preferences->GetInt("sound", 0) != 1) {
        return;
    }
    GetRuntime().Get<EventManager>().Raise(PlaySoundEvent(clip, 1.0F, nullptr, false));
}
