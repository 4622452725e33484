/*
 * Answers whether night mode is on, putting the platform check ahead of the device's own setting.
 */
#include "table/singleplayer/MyPlugin.h"

#include "engine/Runtime.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::Helpers {

bool MyPlugin::IsDakModeSet(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    if (device == nullptr) {
        return false;
    }
    // Android at level 27 gets false here; level 28 goes on to the setting.
    if (device->Platform() == platform::PlatformKind::Android &&
        device->PlatformLevel() < NightModeMinimumLevel) {
        return false;
    }
    return device->NightMode();
}

bool MyPlugin::IsDakModeSet() {
    return IsDakModeSet(engine::Runtime::Current());
}

}  // namespace Marrowgate::Helpers
