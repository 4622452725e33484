// Checks the clips that the build synthesised into the asset folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/artgen/SoundCatalogue.h"

namespace zumbra::artgen {
namespace {

const std::filesystem::path kSoundDir = std::filesystem::path(ZUMBRA_TEST_ASSET_DIR) / "Sounds";

// A file that cannot be opened gives an empty vector instead of an error, which the size check in
// the clip test then catches.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, as WAV stores them: 44 AC 00 00 in hex gives 44100. Widening
// before the shift keeps a high top byte from overflowing a signed int. The caller has to make
// sure that at + 3 is inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8U |
           static_cast<std::uint32_t>(b[at + 2]) << 16U |
           static_cast<std::uint32_t>(b[at + 3]) << 24U;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8U);
}

// Comparing whole vectors pins the order of the names as well as their spelling.
TEST(GeneratedSound, NamesTheSevenClipsTheSoundPlayerLoads) {
    EXPECT_EQ(SoundClipNames(),
              (std::vector<std::string>{"shuffle", "dealCard", "Alert-Button", "cardmove",
                                        "cardflip-2", "Coin", "zumbra-swipe"}));
}

TEST(GeneratedSound, EveryClipIsShortAudibleMonoPcm) {
    for (const std::string& name : SoundClipNames()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = ReadAll(kSoundDir / (name + ".wav"));
        // The plain header takes 44 bytes, so the fixed offsets below can be read once this holds.
        ASSERT_GE(bytes.size(), 44U);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        // The RIFF size leaves out its own field and the tag before it, eight bytes in all.
        EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(U16(bytes, 20), 1);
        EXPECT_EQ(U16(bytes, 22), 1);
        EXPECT_EQ(U32(bytes, 24), 44100U);
        EXPECT_EQ(U16(bytes, 34), 16);
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
        const std::uint32_t dataBytes = U32(bytes, 40);
        ASSERT_EQ(dataBytes, bytes.size() - 44);
        // Two bytes per sample at 44100 samples a second make 88200 bytes one second.
        const double seconds = dataBytes / 2.0 / 44100.0;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.0);

        int peak = 0;
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
            const auto sample = static_cast<std::int16_t>(U16(bytes, at));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 8000);
        // The most negative sample, -32768, would give a peak of 32768 and fail here.
        EXPECT_LE(peak, 32767);
    }
}

}  // namespace
}  // namespace zumbra::artgen
