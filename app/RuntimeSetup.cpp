/*
 * Prepares a runtime in two phases. ConfigureRuntime applies the options and loads the sprites,
 * and its result decides whether the run goes on; StartApp then installs the services and asks for
 * the first scene.
 */
#include "app/RuntimeSetup.h"

#include <iostream>

#include "app/BackKey.h"
#include "app/InstallFromSettings.h"
#include "app/InstallPlatform.h"
#include "app/SceneList.h"
#include "engine/SpriteLibrary.h"

namespace zumbra::app {

bool ConfigureRuntime(engine::Runtime& runtime, const AppOptions& options) {
    // Turned on first so that the sprite errors logged further down are echoed too.
    runtime.Log().SetEcho(true);
    if (options.seed) {
        runtime.Rng().Seed(*options.seed);
    }
    if (options.screen) {
        runtime.Screen().SetSize(options.screen->width, options.screen->height);
    }
    if (options.safeArea) {
        runtime.Screen().SetSafeArea(*options.safeArea);
    }
    runtime.Time().SetTargetFrameRate(engine::Clock::kDefaultFrameRate);
    if (options.assets.empty()) {
        std::cerr << "zumbra: the assets could not be read: none were found beside the executable "
                     "(name their folder with --assets DIR)\n";
        return false;
    }
    // Loading hands back a list of errors; each is logged, and a single one is enough to make the
    // result false.
    const auto errors = runtime.Get<engine::SpriteLibrary>().LoadAtlasFolder(options.assets);
    for (const auto& error : errors) {
        runtime.Log().Error(error);
    }
    if (!errors.empty()) {
        std::cerr << "zumbra: the assets in " << options.assets.string()
                  << " could not be read (see the log above)\n";
    }
    return errors.empty();
}

void StartApp(engine::Runtime& runtime, const AppOptions& options) {
    InstallPlatform(runtime, options);
    InstallFromSettings(runtime, options);
    RegisterScenes(runtime.Scenes(), options.pair);
    InstallBackKey(runtime);
    // Index 0 refers to registration order, so this must follow RegisterScenes.
    runtime.Scenes().Load(0);
}

}  // namespace zumbra::app
