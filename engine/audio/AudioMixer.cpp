/*
 * Stores group levels in decibels and turns them into the linear gain that players multiply by; a
 * level is saved before the listener runs, so gains computed inside the callback already use it.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine::audio {

float AudioMixerGroup::Gain() const {
    if (levelDb_ <= AudioMixer::kSilentDb) {
        return 0.0f;
    }
    // 0 dB gives 1 and -20 dB gives 0.1; without the cutoff above, -80 dB would still give 0.0001.
    return std::pow(10.0f, levelDb_ / 20.0f);
}

AudioMixer::AudioMixer() {
    groups_.emplace_back(std::string(kMasterGroup), std::string(kSoundLevel));
}

bool AudioMixer::SetFloat(std::string_view exposedName, float db) {
    for (AudioMixerGroup& group : groups_) {
        // An empty name marks a hidden group, so looking up an empty name must not match it.
        if (!group.exposedLevel_.empty() && group.exposedLevel_ == exposedName) {
            group.levelDb_ = db;
            if (onChanged_) {
                onChanged_();
            }
            return true;
        }
    }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view exposedName) const {
    for (const AudioMixerGroup& group : groups_) {
        if (!group.exposedLevel_.empty() && group.exposedLevel_ == exposedName) {
            return group.levelDb_;
        }
    }
    return std::nullopt;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& group : groups_) {
        if (group.Name() == name) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace engine::audio
