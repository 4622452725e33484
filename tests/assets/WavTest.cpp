/*
 * Checks the bytes that EncodeWav makes from float samples: a 44-byte header followed by 16-bit
 * samples, lowest byte first. The small readers below put numbers together from those bytes, so
 * the result does not depend on the byte order of the machine.
 */
#include "assets/artgen/Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zumbra::artgen {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8U |
           static_cast<std::uint32_t>(b[at + 2]) << 16U |
           static_cast<std::uint32_t>(b[at + 3]) << 24U;
}

std::int16_t S16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8U));
}

TEST(Wav, WritesAMonoSixteenBitPcmHeader) {
    const std::vector<std::uint8_t> bytes = EncodeWav({0.0F, 0.5F, -0.5F}, 44100);
    // Three samples of two bytes each follow the header.
    ASSERT_EQ(bytes.size(), 44U + 6U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[20], 1);  // PCM
    EXPECT_EQ(bytes[22], 1);  // mono
    EXPECT_EQ(U32(bytes, 24), 44100U);
    // Bytes per second: 44100 samples * 1 channel * 2 bytes.
    EXPECT_EQ(U32(bytes, 28), 88200U);
    EXPECT_EQ(bytes[34], 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(U32(bytes, 40), 6U);
}

// Full scale is 32767 in both directions, so -3.0 is clamped to -1.0 and gives -32767, not -32768.
// Samples start at byte 44 and are two bytes apart.
TEST(Wav, ClampsSamplesOutsideTheUnitRange) {
    const std::vector<std::uint8_t> bytes = EncodeWav({2.0F, -3.0F, 1.0F}, 8000);
    EXPECT_EQ(S16(bytes, 44), 32767);
    EXPECT_EQ(S16(bytes, 46), -32767);
    EXPECT_EQ(S16(bytes, 48), 32767);
}

}  // namespace
}  // namespace zumbra::artgen
