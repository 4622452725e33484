#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/game/GameScene.h"

namespace tabletest {

// The device as the table tests want it: English, a desktop, night mode switchable.
class FakeDevice final : public platform::DeviceServices {
public:
    bool night = false;

    std::string SystemLanguage() const override { return "English"; }
    platform::PlatformKind Platform() const override { return platform::PlatformKind::Desktop; }
    int PlatformLevel() const override { return 33; }
    bool NightMode() const override { return night; }
    std::string BuildVersion() const override { return "3.0.0"; }
    std::optional<platform::NativeValue> NativeQuery(std::string_view) const override {
        return std::nullopt;
    }
    bool OpenLink(std::string_view) override { return false; }
    void ShareText(std::string_view, std::string_view) override {}
    void BlockMainThread(std::chrono::milliseconds) override {}
};

struct TableRuntime {
    platform::PreferencesStore* preferences = nullptr;
    FakeDevice* device = nullptr;
};

// A headless runtime made ready for the real "Game" scene: memory preferences, a fake device,
// the generated art, and a scene "Start" at index 0 and "Menu" after it (a camera each), so
// that a load by index and a load by name can be told apart and the table can leave.
inline TableRuntime PrepareTableRuntime(backends::headless::HeadlessRuntime& runtime) {
    TableRuntime parts;
    parts.preferences = &runtime->Set<platform::PreferencesStore>(
        std::make_unique<platform::MemoryPreferencesStore>());
    parts.device = static_cast<FakeDevice*>(
        &runtime->Set<platform::DeviceServices>(std::make_unique<FakeDevice>()));
    runtime.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
    for (const char* name : {"Start", "Menu"}) {
        runtime->Scenes().Register(name, [](engine::Scene& scene) {
            scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag)
                .AddComponent<engine::Camera>();
        });
    }
    runtime->Scenes().Register(std::string(zumbra::scenes::game::kSceneName),
                               zumbra::scenes::game::Build);
    return parts;
}

}  // namespace tabletest
