#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Runtime;

// A loaded scene: its name, build index and root objects, which it owns. Made by SceneManager
// when a load is performed; the kept-across-loads objects live in a scene of their own.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const { return name_; }
    // -1 for scenes not in the build list (the start-up scene, the kept objects).
    [[nodiscard]] int BuildIndex() const { return buildIndex_; }

    // A new active root object. Its components wake when added, except while this scene is
    // being built, when the whole scene wakes once its builder returns.
    GameObject& CreateObject(std::string name,
                             std::string tag = std::string(GameObject::kUntagged));

    [[nodiscard]] std::size_t RootCount() const { return roots_.size(); }
    [[nodiscard]] GameObject* Root(std::size_t index) const;
    [[nodiscard]] bool Building() const { return building_; }
    [[nodiscard]] Runtime& GetRuntime() const { return *runtime_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class detail::Lifecycle;

    Runtime* runtime_;
    std::string name_;
    int buildIndex_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
