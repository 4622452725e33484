#pragma once

#include <string>
#include <vector>

#include "platform/video/AudioDevice.h"

namespace engine::audio {

// The audio device of runs without sound output: a clip exists when its file does, and every
// play is recorded (tests and scripts read what would have been heard). A voice counts as
// playing from its play until it is stopped; nothing ends by itself.
class RecordingAudioDevice final : public platform::AudioDevice {
public:
    struct Played {
        std::filesystem::path file;
        VoiceId voice = 0;
        float gain = 0.0f;
        bool loop = false;
    };

    [[nodiscard]] std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    void Play(VoiceId voice, ClipId clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

    [[nodiscard]] const std::vector<Played>& History() const { return history_; }
    // The current gain of a voice (0 for one never played).
    [[nodiscard]] float GainOf(VoiceId voice) const;
    // Ends every voice, as if the sounds had run out.
    void FinishAll();

private:
    struct Voice {
        bool playing = false;
        float gain = 0.0f;
    };

    std::vector<std::filesystem::path> clips_;
    std::vector<Voice> voices_;
    std::vector<Played> history_;
};

}  // namespace engine::audio
