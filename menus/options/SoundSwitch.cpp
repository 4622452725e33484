/*
 * Reads and flips the stored sound setting and picks the caption that goes with it.
 */
#include "menus/options/SoundSwitch.h"

#include "engine/Runtime.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI {

namespace {

constexpr const char* soundKey = "sound";

}  // namespace

std::string SoundCaption(engine::Runtime& runtime) {
    const Helpers::StaticTexts& texts = Texts(runtime);
    return Preferences(runtime).GetInt(soundKey, 0) != 0 ? texts.GetSoundOnString()
                                                         : texts.GetSoundOffString();
}

std::string ToggleSound(engine::Runtime& runtime) {
    platform::PreferencesStore& preferences = Preferences(runtime);
    const Helpers::StaticTexts& texts = Texts(runtime);
    std::string caption;
    // Only an exact 1 switches off. A missing key reads 0 and becomes 1, and so does a stray 2.
    if (preferences.GetInt(soundKey, 0) == 1) {
        preferences.SetInt(soundKey, 0);
        caption = texts.GetSoundOffString();
    } else {
        preferences.SetInt(soundKey, 1);
        caption = texts.GetSoundOnString();
    }
    // Saved before returning, so a caller that announces the change does so with the setting
    // already written.
    preferences.Save();
    return caption;
}

}  // namespace Marrowgate::UI
