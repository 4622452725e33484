#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioMixer;

// An output group of the mixer; its level (in dB) scales every player routed to it.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string exposedLevel)
        : name_(std::move(name)), exposedLevel_(std::move(exposedLevel)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The name under which the mixer exposes this group's level; empty when not exposed.
    [[nodiscard]] const std::string& ExposedLevel() const { return exposedLevel_; }
    [[nodiscard]] float LevelDb() const { return levelDb_; }
    // 10^(dB / 20); at or below kSilentDb exactly 0.
    [[nodiscard]] float Gain() const;

private:
    friend class AudioMixer;

    std::string name_;
    std::string exposedLevel_;
    float levelDb_ = 0.0f;
};

// The audio mixer: one group, "Master", whose level is exposed as "Sound" — the level the sound
// preference sets (0 dB on, -80 dB off). Level changes reach playing sounds at once.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr std::string_view kMasterGroup = "Master";
    static constexpr std::string_view kSoundLevel = "Sound";

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(std::string_view exposedName, float db);
    [[nodiscard]] std::optional<float> GetFloat(std::string_view exposedName) const;

    [[nodiscard]] AudioMixerGroup& Master() { return groups_.front(); }
    [[nodiscard]] AudioMixerGroup* FindGroup(std::string_view name);

    // Called after every level change (the player pool re-applies gains).
    void OnLevelChanged(std::function<void()> listener) { onChanged_ = std::move(listener); }

private:
    std::vector<AudioMixerGroup> groups_;
    std::function<void()> onChanged_;
};

}  // namespace engine::audio
