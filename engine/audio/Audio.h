#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "platform/video/AudioDevice.h"

namespace engine {
class Runtime;
}

namespace engine::audio {

// The sound of a runtime (runtime.Get<Audio>()): clips by resource path, the mixer and the pool
// of sound players. Without an installed device, sound goes to a RecordingAudioDevice (runs
// without sound output). Main thread only.
class Audio {
public:
    Audio();
    explicit Audio(Runtime& runtime);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Replaces the device; clips load again from their files on their next use.
    void SetDevice(std::shared_ptr<platform::AudioDevice> device);
    [[nodiscard]] platform::AudioDevice& Device() const { return *device_; }
    void SetAssetFolder(std::filesystem::path folder) { assetFolder_ = std::move(folder); }

    // "Sounds/shuffle" finds Sounds/shuffle.wav (or .ogg) under the asset folder, loaded once.
    // Null when there is no such file or it cannot be decoded, or no asset folder was set.
    [[nodiscard]] const AudioClip* LoadClip(std::string_view path);

    [[nodiscard]] AudioMixer& Mixer() { return mixer_; }

    // A player that is not playing; the pool grows by one when every player is busy.
    [[nodiscard]] SoundPlayer& FreePlayer();
    [[nodiscard]] std::size_t PoolSize() const { return players_.size(); }

private:
    std::shared_ptr<platform::AudioDevice> device_;
    std::filesystem::path assetFolder_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    AudioMixer mixer_;
    std::deque<SoundPlayer> players_;
};

}  // namespace engine::audio
