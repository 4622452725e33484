#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace platform {

// Plays decoded sound clips on numbered voices. The engine's audio side owns the pooling,
// groups and levels and hands the device a final linear gain. Main thread only.
class AudioDevice {
public:
    using ClipId = std::size_t;
    using VoiceId = std::size_t;

    virtual ~AudioDevice() = default;

    // Loads a sound file; nothing when it is missing or unreadable.
    [[nodiscard]] virtual std::optional<ClipId> LoadClip(const std::filesystem::path& file) = 0;
    // Starts `clip` on `voice`, replacing what that voice played. Gain is linear, 0..1.
    virtual void Play(VoiceId voice, ClipId clip, float gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace platform
