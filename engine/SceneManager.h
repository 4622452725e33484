#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"

namespace engine {

class Runtime;

// Scenes registered by name with a builder, numbered by build index in registration order.
// A load is deferred: it is performed in the first step of the next frame, and when several are
// asked for in one frame the last one wins. Performing it: every component of the outgoing
// scene (not the kept objects) becomes inactive and its routines end, the outgoing objects are
// destroyed, then the builder of the incoming scene runs and every active component in it wakes
// and then becomes active (all wakes first, then all BecameActive, in hierarchy order).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Returns the build index. A name registered twice keeps its index and takes the new builder.
    int Register(std::string name, Builder builder);
    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] std::size_t SceneCount() const { return registered_.size(); }

    // Unknown names and indexes log an error and change nothing (a pending load stays).
    void Load(std::string_view name);
    void Load(int buildIndex);
    [[nodiscard]] bool LoadPending() const { return pending_.has_value(); }

    // The scene objects are created in now: the one being built, else the active one.
    [[nodiscard]] Scene& Active() const { return *active_; }
    [[nodiscard]] const std::string& ActiveSceneName() const { return active_->Name(); }
    [[nodiscard]] int ActiveSceneIndex() const { return active_->BuildIndex(); }
    [[nodiscard]] Scene& Kept() const { return *kept_; }

    GameObject& CreateObject(std::string name,
                             std::string tag = std::string(GameObject::kUntagged));

    // Searches active objects only (kept objects included): the active scene first, then the
    // kept ones, each depth-first in hierarchy order; the first match wins.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // First enabled component of type T on an active object, in the same order.
    template <class T>
    [[nodiscard]] T* FindComponent() const {
        T* found = nullptr;
        VisitActive([&found](GameObject& object) {
            for (auto* candidate : object.GetComponents<T>()) {
                if (candidate->Enabled()) {
                    found = candidate;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Calls `visit` for every object active in the hierarchy, in the search order above, until
    // it returns true. Objects added during the visit may or may not be visited.
    void VisitActive(const std::function<bool(GameObject&)>& visit) const;
    // Every object (inactive ones too), in the same order.
    void VisitAll(const std::function<bool(GameObject&)>& visit) const;

    // Goes up with every change that can alter what a search of active objects finds or the order
    // it finds it in: an object created, destroyed, (de)activated, moved or retagged, a component
    // added, removed or (dis)enabled, a scene load; also a sorting layer, sorting order or
    // canvas mode moved (the drawing order). Answers remembered under one version hold while it
    // stays.
    [[nodiscard]] std::uint64_t StructureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }

    // A remembered search answer; `version` is the StructureVersion it was found under.
    struct CachedFind {
        std::uint64_t version = 0;
        bool valid = false;
        Handle<Component> found;
    };
    // The main camera's, kept here so it lives and dies with this runtime's scenes.
    [[nodiscard]] CachedFind& MainCameraFind() const { return mainCameraFind_; }

    // Frame step 1 (Runtime calls it): performs the pending load, if any.
    void PerformPendingLoad();
    // Destroys every object, kept ones too (quit and runtime teardown).
    void UnloadEverything();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };

    Runtime* runtime_;
    std::vector<Entry> registered_;
    std::optional<std::size_t> pending_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::uint64_t structureVersion_ = 0;
    mutable CachedFind mainCameraFind_;
};

}  // namespace engine
