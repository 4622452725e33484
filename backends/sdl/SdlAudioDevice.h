#pragma once

#include <memory>
#include <vector>

#include "backends/sdl/SdlLibrary.h"
#include "platform/video/AudioDevice.h"

struct Mix_Chunk;

namespace backends::sdl {

// Sound through SDL_mixer: one mixer channel per voice, grown as voices are asked for; clips are
// decoded once into memory. Main thread only.
class SdlAudioDevice final : public platform::AudioDevice {
public:
    // Throws std::runtime_error when the audio output cannot be opened.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    void Play(VoiceId voice, ClipId clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

private:
    struct ChunkCloser {
        void operator()(Mix_Chunk* chunk) const;
    };

    void EnsureVoice(VoiceId voice);

    SdlLibrary library_{SdlLibrary::Audio};
    std::vector<std::unique_ptr<Mix_Chunk, ChunkCloser>> clips_;
    int channels_ = 0;
};

}  // namespace backends::sdl
