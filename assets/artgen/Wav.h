// A minimal RIFF/WAVE encoder: 16-bit PCM, one channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zumbra::artgen {

inline constexpr int kSampleRate = 44100;

// Samples are clamped to [-1, 1] before they are quantised.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace zumbra::artgen
