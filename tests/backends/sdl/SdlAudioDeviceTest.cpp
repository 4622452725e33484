/*
 * These tests load a generated WAV file into SdlAudioDevice and play it on numbered voices, then
 * check that bad paths and unknown clips stay silent. The sound is written byte by byte, so no
 * audio file has to be kept with the tests.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "tests/backends/sdl/SdlTestEnvironment.h"
#include "tests/support/TempFolder.h"

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first whatever the machine's own order: 22050 is 0x5622, so four bytes
// come out as 22 56 00 00.
void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

// A second of silence as 16-bit mono PCM.
fs::path WriteWav(const fs::path& folder) {
    const fs::path file = folder / "tone.wav";
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kBytes = kRate * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    WriteLittleEndian(out, 36 + kBytes, 4);
    out << "WAVEfmt ";
    WriteLittleEndian(out, 16, 4);
    WriteLittleEndian(out, 1, 2);
    WriteLittleEndian(out, 1, 2);
    WriteLittleEndian(out, kRate, 4);
    WriteLittleEndian(out, kRate * 2, 4);
    WriteLittleEndian(out, 2, 2);
    WriteLittleEndian(out, 16, 2);
    out << "data";
    WriteLittleEndian(out, kBytes, 4);
    for (std::uint32_t i = 0; i < kBytes; ++i) {
        out.put('\0');
    }
    return file;
}

TEST(SdlAudioDevice, PlaysLoadedClipsOnGrowingVoicesAndStopsThem) {
    SdlAudioDevice device;
    const testsupport::TempFolder folder("zumbra-sdl-audio");
    const auto clip = device.LoadClip(WriteWav(folder.Path()));
    ASSERT_TRUE(clip.has_value());

    // Voice 20 is used without any lower one before it, so the device has to provide voices up to
    // that number.
    device.Play(20, *clip, 0.5f, true);
    EXPECT_TRUE(device.IsPlaying(20));
    device.SetGain(20, 0.0f);
    device.Stop(20);
    EXPECT_FALSE(device.IsPlaying(20));
}

TEST(SdlAudioDevice, MissingFilesAndUnknownClipsPlayNothing) {
    SdlAudioDevice device;
    EXPECT_EQ(device.LoadClip("/nonexistent/Sounds/shuffle.wav"), std::nullopt);
    device.Play(0, 99, 1.0f, false);
    // Asking about a voice far beyond any used must answer false too.
    EXPECT_FALSE(device.IsPlaying(0));
    EXPECT_FALSE(device.IsPlaying(100000));
}

}  // namespace
}  // namespace backends::sdl
