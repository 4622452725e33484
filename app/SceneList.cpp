#include "app/SceneList.h"

#include "scenes/demo/DemoScene.h"

namespace zumbra::app {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(zumbra::scenes::demo::kSceneName), zumbra::scenes::demo::Build);
}

}  // namespace zumbra::app
