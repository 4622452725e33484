/*
 * Connects sound players to an audio device: Audio caches clips by resource path, owns the players
 * and gives them the device through Device(). A player's position in the pool is its voice number
 * on that device. A mixer level change runs the callback set in the constructor, which has the
 * players send their gain again. Clip ids belong to the device that issued them, so a new device
 * starts with an empty cache.
 */
#include "engine/audio/Audio.h"

#include <system_error>

#include "engine/audio/RecordingAudioDevice.h"

namespace engine::audio {
namespace {

constexpr std::string_view kExtensions[] = {".wav", ".ogg"};

}  // namespace

Audio::Audio() : device_(std::make_shared<RecordingAudioDevice>()) {
    mixer_.OnLevelChanged([this] {
        for (SoundPlayer& player : players_) {
            player.ApplyGain();
        }
    });
}

Audio::Audio(Runtime& /*runtime*/) : Audio() {}

Audio::~Audio() = default;

// Players stop while the old device is still installed, and let go of their clips before clearing
// the cache frees them.
void Audio::SetDevice(std::shared_ptr<platform::AudioDevice> device) {
    for (SoundPlayer& player : players_) {
        player.Stop();
        player.SetClip(nullptr);
    }
    clips_.clear();
    device_ = device ? std::move(device) : std::make_shared<RecordingAudioDevice>();
}

const AudioClip* Audio::LoadClip(std::string_view path) {
    if (auto found = clips_.find(path); found != clips_.end()) {
        return found->second.get();
    }
    std::unique_ptr<AudioClip> clip;
    for (std::string_view extension : kExtensions) {
        if (assetFolder_.empty()) {
            break;  // not relative to wherever the process happens to run
        }
        const std::filesystem::path file =
            assetFolder_ / (std::string(path) + std::string(extension));
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        // A file the device cannot load does not end the search: after a failed .wav the .ogg is
        // still tried.
        if (const auto id = device_->LoadClip(file)) {
            clip = std::make_unique<AudioClip>(AudioClip{std::string(path), *id});
            break;
        }
    }
    // A missing clip is remembered too, so every request for it stays cheap.
    return clips_.emplace(std::string(path), std::move(clip)).first->second.get();
}

SoundPlayer& Audio::FreePlayer() {
    for (SoundPlayer& player : players_) {
        if (!player.IsPlaying()) {
            return player;
        }
    }
    // The size before growth becomes the voice, so the first player gets 0. A deque keeps
    // references to earlier players valid when it grows at the end.
    return players_.emplace_back(*this, players_.size(), mixer_.Master());
}

void SoundPlayer::SetOutputGroup(AudioMixerGroup& group) {
    group_ = &group;
    ApplyGain();
}

void SoundPlayer::SetVolume(float volume) {
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    ApplyGain();
}

void SoundPlayer::Play() {
    if (clip_ == nullptr) {
        return;
    }
    audio_->Device().Play(voice_, clip_->id, Gain(), loop_);
}

void SoundPlayer::Stop() {
    audio_->Device().Stop(voice_);
}

bool SoundPlayer::IsPlaying() const {
    return audio_->Device().IsPlaying(voice_);
}

// Idle voices are skipped because Play sends the current gain itself.
void SoundPlayer::ApplyGain() {
    if (IsPlaying()) {
        audio_->Device().SetGain(voice_, Gain());
    }
}

}  // namespace engine::audio
