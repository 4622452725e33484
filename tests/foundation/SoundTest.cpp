/*
 * Raises sound events on a headless runtime and reads the result from a recording audio device and
 * from the mixer level. The fixture installs clip files, device and preferences first and then
 * adds the two sound components. A test stores the sound preference, steps one frame so that the
 * components start, and raises its event. What was played is then found in the device's history,
 * and muting shows as a mixer level of -80 dB.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/sound/Audio_Controller.h"
#include "foundation/sound/SoundController.h"
#include "platform/MemoryPreferencesStore.h"
#include "tests/support/TempFolder.h"

namespace {

using Marrowgate::Controllers::SoundController;
using Marrowgate::Enums::SfxType;
using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::GameEvents::PlaySfxEvent;
using Marrowgate::EventManagement::GameEvents::SoundSettingsChangedEvent;

// A folder with a file behind each of the seven clip paths.
class ClipFolder {
public:
    ClipFolder() {
        std::filesystem::create_directories(root_ / "Sounds");
        for (std::string_view path : Audio_Controller::clipPaths) {
            // The content is just four letters and no audio data, because the tests compare which
            // file was played and not what is in it. The temporary stream closes at the end of the
            // statement, so the file is complete before the next one is written.
            std::ofstream(root_ / (std::string(path) + ".wav")) << "RIFF";
        }
    }

    [[nodiscard]] const std::filesystem::path& Root() const { return root_.Path(); }

private:
    testsupport::TempFolder root_{"zumbra-sounds"};
};

class SoundTest : public ::testing::Test {
protected:
    // Folder, device and store are in place before the components are added, so whatever those
    // look up on waking or starting is already the test's own.
    SoundTest() {
        device = std::make_shared<engine::audio::RecordingAudioDevice>();
        auto& audio = runtime->Get<engine::audio::Audio>();
        audio.SetAssetFolder(clips.Root());
        audio.SetDevice(device);
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        engine::GameObject& sound = runtime->Scenes().CreateObject("Sound");
        sound.AddComponent<Audio_Controller>();
        sound.AddComponent<SoundController>();
    }

    // No value removes the key, which keeps a missing preference apart from a stored 0.
    void SetSound(std::optional<int> value) {
        if (value) {
            preferences->SetInt("sound", *value);
        } else {
            preferences->DeleteKey("sound");
        }
    }
    // In decibels: 0 leaves the sound unchanged and -80 stands for silence.
    [[nodiscard]] float SoundLevel() {
        return *runtime->Get<engine::audio::Audio>().Mixer().GetFloat("Sound");
    }
    void Raise(const Marrowgate::EventManagement::GameEvent& e) {
        runtime->Get<EventManager>().Raise(e);
    }

    // Declared before the runtime and so destroyed after it, which keeps the folder object alive
    // as long as the audio code that was given its path.
    ClipFolder clips;
    backends::headless::HeadlessRuntime runtime;
    std::shared_ptr<engine::audio::RecordingAudioDevice> device;
    // Not owned; the runtime holds the store.
    platform::PreferencesStore* preferences = nullptr;
};

struct SoundCase {
    const char* what;
    std::optional<int> sound;
    bool plays;
    float levelDb;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.what;
}

class SoundSettingTest : public SoundTest, public ::testing::WithParamInterface<SoundCase> {};

// Playing and muting follow different rules, and the value 2 shows it: it is not 0, so the mixer
// stays at 0 dB, but it is not 1 either, so no clip is played. A missing preference behaves like
// 0.
TEST_P(SoundSettingTest, PlaysOnlyAtOneAndSilencesTheMixerOnlyAtZero) {
    SetSound(GetParam().sound);
    runtime.Step();
    EXPECT_FLOAT_EQ(SoundLevel(), GetParam().levelDb);

    Raise(PlaySfxEvent(SfxType::ButtonClick));
    if (GetParam().plays) {
        ASSERT_EQ(device->History().size(), 1U);
        EXPECT_EQ(device->History()[0].file.filename(), "Alert-Button.wav");
        EXPECT_FLOAT_EQ(device->History()[0].gain, 1.0F);
        EXPECT_FALSE(device->History()[0].loop);
    } else {
        EXPECT_TRUE(device->History().empty());
    }
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(SoundPreference, SoundSettingTest,
                         ::testing::Values(SoundCase{"missing", std::nullopt, false, -80.0F},
                                           SoundCase{"off", 0, false, -80.0F},
                                           SoundCase{"on", 1, true, 0.0F},
                                           SoundCase{"other", 2, false, 0.0F}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(SoundTest, EveryEffectPlaysItsOwnClip) {
    SetSound(1);
    runtime.Step();
    for (int effect = 0; effect < Marrowgate::Enums::sfxTypeCount; ++effect) {
        SCOPED_TRACE(effect);
        Raise(PlaySfxEvent(static_cast<SfxType>(effect)));
        // The history grows by one entry per effect, so effect 3 needs four entries. The assertion
        // ends the test before back() could read an empty history or the entry of an earlier
        // effect.
        ASSERT_EQ(device->History().size(), static_cast<std::size_t>(effect) + 1);
        EXPECT_EQ(device->History().back().file,
                  clips.Root() /
                      (std::string(Audio_Controller::clipPaths[static_cast<std::size_t>(effect)]) +
                       ".wav"));
    }
}

TEST_F(SoundTest, EffectOutsideTheSevenIsLoggedAndIgnored) {
    SetSound(1);
    runtime.Step();
    // Valid effects run from 0 to 6, so -1 and 7 are the nearest values outside on either side.
    for (int effect : {-1, 7, 42}) {
        SCOPED_TRACE(effect);
        EXPECT_NO_THROW(Raise(PlaySfxEvent(static_cast<SfxType>(effect))));
        EXPECT_TRUE(runtime.LogContains("No sound effect " + std::to_string(effect)));
    }
    EXPECT_TRUE(device->History().empty());
}

TEST_F(SoundTest, SwitchingSoundOffSilencesThePlayingSoundAtOnce) {
    SetSound(1);
    runtime.Step();
    Raise(PlaySfxEvent(SfxType::CardShuffle));
    // The voice is noted before the switch, so the gain checked below is that of the sound already
    // playing. A missing entry makes at() throw.
    const auto voice = device->History().at(0).voice;

    SetSound(0);
    // No frame is stepped after the event, so the new setting must reach the mixer and the voice
    // within Raise itself.
    Raise(SoundSettingsChangedEvent());
    EXPECT_FLOAT_EQ(SoundLevel(), -80.0F);
    // As an amplitude, -80 dB would be 0.0001. The comparison leaves no room for that, so the
    // lowest level has to count as complete silence.
    EXPECT_FLOAT_EQ(device->GainOf(voice), 0.0F);
}

TEST_F(SoundTest, RequestBeforeTheClipsLoadedPlaysNothing) {
    SetSound(1);
    // No step has run yet, so the components are awake but not started. The request is dropped and
    // not kept for later.
    Raise(PlaySfxEvent(SfxType::DealCard));
    EXPECT_TRUE(device->History().empty());
}

}  // namespace
