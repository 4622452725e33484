#include "app/RuntimeSetup.h"

#include "engine/SpriteLibrary.h"

namespace zumbra::app {

bool ConfigureRuntime(engine::Runtime& runtime, const AppOptions& options) {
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
    const auto errors = runtime.Get<engine::SpriteLibrary>().LoadAtlasFolder(options.assets);
    for (const auto& error : errors) {
        runtime.Log().Error(error);
    }
    return errors.empty();
}

}  // namespace zumbra::app
