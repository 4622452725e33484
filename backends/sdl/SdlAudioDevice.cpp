/*
 * Plays loaded clips on SDL_mixer channels, with the voice number used directly as the channel
 * number. LoadClip hands out indices into clips_, which only grows until destruction, so an id
 * stays valid for the device's lifetime. Play is the one call that adds channels; the other voice
 * calls ignore voices that have none yet.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace backends::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// SDL_mixer counts channels in an int; voices past this are refused rather than wrapped.
constexpr std::size_t kMaxVoices = 256;

// Out-of-range gains are clamped first; 0.5 of the mixer's maximum of 128 gives 64.
int Volume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkCloser::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudioDevice::SdlAudioDevice() {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        throw std::runtime_error(std::string("cannot open the audio output: ") + Mix_GetError());
    }
    // Drops the mixer's default channels, so channels_ starts at zero and grows with the voices.
    channels_ = Mix_AllocateChannels(0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Order matters: playback stops before the chunks it reads are freed, and the chunks are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
}

std::optional<platform::AudioDevice::ClipId> SdlAudioDevice::LoadClip(
    const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        return std::nullopt;
    }
    clips_.emplace_back(chunk);
    return clips_.size() - 1;
}

void SdlAudioDevice::EnsureVoice(VoiceId voice) {
    if (voice >= kMaxVoices) {
        return;
    }
    // Channels count from zero, so voice 4 needs five. The mixer's answer is stored, not the
    // number asked for, so channels_ stays the real count.
    if (static_cast<int>(voice) >= channels_) {
        channels_ = Mix_AllocateChannels(static_cast<int>(voice) + 1);
    }
}

void SdlAudioDevice::Play(VoiceId voice, ClipId clip, float gain, bool loop) {
    EnsureVoice(voice);
    if (clip >= clips_.size() || static_cast<int>(voice) >= channels_) {
        return;
    }
    const int channel = static_cast<int>(voice);
    // Set before playback so the first samples already have the right gain. Starting a clip on a
    // busy channel cuts off what it was playing; -1 loops until stopped.
    Mix_Volume(channel, Volume(gain));
    if (Mix_PlayChannel(channel, clips_[clip].get(), loop ? -1 : 0) < 0) {
        spdlog::warn("cannot play a sound: {}", Mix_GetError());
    }
}

// A gain set before the voice's first Play is lost, but Play brings its own.
void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (static_cast<int>(voice) < channels_ && voice < kMaxVoices) {
        Mix_Volume(static_cast<int>(voice), Volume(gain));
    }
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (static_cast<int>(voice) < channels_ && voice < kMaxVoices) {
        Mix_HaltChannel(static_cast<int>(voice));
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    return voice < kMaxVoices && static_cast<int>(voice) < channels_ &&
           Mix_Playing(static_cast<int>(voice)) != 0;
}

}  // namespace backends::sdl
