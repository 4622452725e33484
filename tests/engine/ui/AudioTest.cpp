/*
 * Checks clip loading, the pool of players and the mixer against a device that records what it is
 * asked to play. The fixture writes one small sound file to a temporary folder and points Audio at
 * it; a test then loads a clip, takes a player from the pool, and reads the outcome from the
 * device's history and gains.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "tests/support/TempFolder.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        fs::create_directories(folder_ / "Sounds");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Audio looks for it.
        std::ofstream(folder_ / "Sounds" / "shuffle.wav") << "RIFF";
        audio_.SetAssetFolder(folder_.Path());
        audio_.SetDevice(device_);
    }

    testsupport::TempFolder folder_{"zumbra-audio"};
    std::shared_ptr<RecordingAudioDevice> device_ = std::make_shared<RecordingAudioDevice>();
    Audio audio_;
};

TEST_F(AudioTest, ClipsLoadByPathWithoutExtensionAndMissingOnesAreNone) {
    const AudioClip* clip = audio_.LoadClip("Sounds/shuffle");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "Sounds/shuffle");
    // A second load returns the same clip object, so clips can be compared by address.
    EXPECT_EQ(audio_.LoadClip("Sounds/shuffle"), clip);
    EXPECT_EQ(audio_.LoadClip("Sounds/nothing"), nullptr);
}

TEST_F(AudioTest, PlayersComeFromAPoolThatGrowsWhenAllAreBusy) {
    const AudioClip* clip = audio_.LoadClip("Sounds/shuffle");
    SoundPlayer& first = audio_.FreePlayer();
    first.SetClip(clip);
    first.Play();
    // The first player is busy, so the pool has to grow. The reference to it is used again below
    // and must survive that growth.
    SoundPlayer& second = audio_.FreePlayer();
    EXPECT_NE(&first, &second);
    second.SetClip(clip);
    second.SetVolume(0.5f);
    second.SetLoop(true);
    second.Play();
    EXPECT_EQ(audio_.PoolSize(), 2U);
    device_->FinishAll();
    EXPECT_EQ(&audio_.FreePlayer(), &first);
    EXPECT_EQ(audio_.PoolSize(), 2U);
    ASSERT_EQ(device_->History().size(), 2U);
    EXPECT_FLOAT_EQ(device_->History()[1].gain, 0.5f);
    EXPECT_TRUE(device_->History()[1].loop);
    EXPECT_EQ(&first.OutputGroup(), &audio_.Mixer().Master());
}

TEST_F(AudioTest, TheSoundLevelInDecibelsReachesPlayingSoundsAtOnce) {
    SoundPlayer& player = audio_.FreePlayer();
    player.SetClip(audio_.LoadClip("Sounds/shuffle"));
    player.Play();
    // Decibels become gain as 10^(dB / 20), so -6 gives about 0.501 and 0 gives 1. That formula
    // would leave 0.0001 at -80, but the test expects full silence there.
    EXPECT_TRUE(audio_.Mixer().SetFloat("Sound", -80.0f));
    EXPECT_FLOAT_EQ(device_->GainOf(0), 0.0f);
    EXPECT_TRUE(audio_.Mixer().SetFloat("Sound", -6.0f));
    EXPECT_NEAR(device_->GainOf(0), 0.501f, 1e-3f);
    EXPECT_TRUE(audio_.Mixer().SetFloat("Sound", 0.0f));
    EXPECT_FLOAT_EQ(device_->GainOf(0), 1.0f);
    EXPECT_EQ(audio_.Mixer().GetFloat("Sound"), 0.0f);
    EXPECT_FALSE(audio_.Mixer().SetFloat("Music", 0.0f));
    EXPECT_EQ(audio_.Mixer().GetFloat("Music"), std::nullopt);
}

TEST_F(AudioTest, APlayerWithoutAClipPlaysNothing) {
    SoundPlayer& player = audio_.FreePlayer();
    // The missing clip loads as null, and a player given null must start nothing on the device.
    player.SetClip(audio_.LoadClip("Sounds/missing"));
    player.Play();
    EXPECT_TRUE(device_->History().empty());
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace engine::audio
