#pragma once

namespace engine {
class Runtime;
}

namespace Marrowgate::Helpers {

// The night-mode query of the device. On Android below platform level 28 the theme is always
// light; elsewhere it is the device's night-mode setting (the desktop's --night). Without
// device services it answers false.
class MyPlugin {
public:
    static constexpr int NightModeMinimumLevel = 28;

    MyPlugin() = delete;

    [[nodiscard]] static bool IsDakModeSet(engine::Runtime& runtime);
    [[nodiscard]] static bool IsDakModeSet();
};

}  // namespace Marrowgate::Helpers
