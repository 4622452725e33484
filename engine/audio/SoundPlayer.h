#pragma once

#include <cstddef>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine::audio {

class Audio;

// One pooled sound player: a clip, an output group (the master group, behind the "Sound" level,
// unless set), a volume 0..1 and a loop flag. What it sends the device is volume × group gain,
// kept up to date when the group's level changes. Owned by the runtime's Audio.
class SoundPlayer {
public:
    SoundPlayer(Audio& audio, std::size_t voice, AudioMixerGroup& group)
        : audio_(&audio), voice_(voice), group_(&group) {}
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    [[nodiscard]] const AudioClip* Clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    [[nodiscard]] AudioMixerGroup& OutputGroup() const { return *group_; }
    void SetOutputGroup(AudioMixerGroup& group);
    [[nodiscard]] float Volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Without a clip nothing plays.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    // The mixer's side: re-sends the gain of a playing sound.
    void ApplyGain();

private:
    [[nodiscard]] float Gain() const { return volume_ * group_->Gain(); }

    Audio* audio_;
    std::size_t voice_;
    AudioMixerGroup* group_;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
};

}  // namespace engine::audio
