/*
 * Keeps sound playback as plain data: clip ids index the list of loaded files, voice ids index a
 * table that grows on demand, and each accepted play is also added to a history that later stops
 * and gain changes leave as it was.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <system_error>

namespace engine::audio {

std::optional<platform::AudioDevice::ClipId> RecordingAudioDevice::LoadClip(
    const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    clips_.push_back(file);
    return clips_.size() - 1;
}

void RecordingAudioDevice::Play(VoiceId voice, ClipId clip, float gain, bool loop) {
    if (clip >= clips_.size()) {
        return;
    }
    // If voice 3 is the first to play, the table grows to four entries and voices 0 to 2 stay idle
    // at gain 0.
    if (voice >= voices_.size()) {
        voices_.resize(voice + 1);
    }
    voices_[voice] = {true, gain};
    history_.push_back({clips_[clip], voice, gain, loop});
}

void RecordingAudioDevice::SetGain(VoiceId voice, float gain) {
    if (voice < voices_.size()) {
        voices_[voice].gain = gain;
    }
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    if (voice < voices_.size()) {
        voices_[voice].playing = false;
    }
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    return voice < voices_.size() && voices_[voice].playing;
}

float RecordingAudioDevice::GainOf(VoiceId voice) const {
    return voice < voices_.size() ? voices_[voice].gain : 0.0f;
}

void RecordingAudioDevice::FinishAll() {
    for (Voice& voice : voices_) {
        voice.playing = false;
    }
}

}  // namespace engine::audio
