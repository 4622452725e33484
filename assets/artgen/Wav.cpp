/*
 * Turns float samples into the bytes of a WAV file and writes them to disk. EncodeWav builds the
 * whole file in memory, a 44-byte header followed by the samples, through the small Put helpers;
 * WriteWav encodes first and then saves the result in one write.
 */
#include "assets/artgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zumbra::artgen {

namespace {

// Lowest byte first, as RIFF requires: 44100 is 0xAC44 and becomes 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

// Byte by byte: GCC 12 at -O2 misreads a ranged insert after reserve() as an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    // The array has five elements because of the literal's closing zero, which must not reach the
    // file.
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence 36 and not 44.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, rate);
    PutU32(out, rate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : samples) {
        const float clamped = std::clamp(sample, -1.0F, 1.0F);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5
        // gives 16384.
        const auto quantised = static_cast<std::int16_t>(std::lround(clamped * 32767.0F));
        PutU16(out, static_cast<std::uint16_t>(quantised));
    }
    return out;
}

void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples,
              int sampleRate) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, since the stream is then already in a
    // failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace zumbra::artgen
