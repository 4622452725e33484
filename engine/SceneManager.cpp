/*
 * Keeps two scenes, the active one and one for objects that outlive loads, and swaps the active
 * one at a set point of the frame. Load only notes a build index in pending_; PerformPendingLoad
 * later tears down the old scene, builds the new one and wakes its objects together. Lookups and
 * visits walk the active scene first and the kept one after it, stopping as soon as the visitor
 * returns true.
 */
#include "engine/SceneManager.h"

#include <exception>
#include <initializer_list>
#include <unordered_set>

#include "engine/Runtime.h"
#include "engine/detail/Lifecycle.h"

namespace engine {
namespace {

constexpr const char* kKeptSceneName = "KeptAcrossLoads";

std::vector<GameObject*> RootsOf(const Scene& scene) {
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        roots.push_back(scene.Root(i));
    }
    return roots;
}

// Hooks of the outgoing objects may create root objects (a routine's clean-up showing something);
// those belong to the outgoing scenes as well and are torn down in a further pass, so none is freed
// without its became-inactive and destroy hooks. A hook that creates objects without end is
// stopped after a bound.
void TearDownScenes(Runtime& runtime, std::initializer_list<const Scene*> scenes) {
    constexpr int kMaxPasses = 64;
    // Roots already handed to TearDown, by address. If tearing down A and B creates C, the first
    // pass takes A and B, the second C, and the third finds nothing new and returns.
    std::unordered_set<const GameObject*> torn;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<GameObject*> fresh;
        for (const Scene* scene : scenes) {
            for (auto* root : RootsOf(*scene)) {
                if (torn.insert(root).second) {
                    fresh.push_back(root);
                }
            }
        }
        if (fresh.empty()) {
            return;
        }
        detail::Lifecycle::TearDown(fresh);
    }
    runtime.Log().Error("Objects went on creating objects while their scene unloaded");
}

// Depth first, parent before children. Returning true ends the whole walk, false goes on.
bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit, bool onlyActive) {
    // ActiveSelf is enough: the ancestors were tested on the way down, and an inactive object
    // hides its whole subtree.
    if (onlyActive && !object.ActiveSelf()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Visit(*object.Child(i), visit, onlyActive)) {
            return true;
        }
    }
    return false;
}

bool VisitScene(const Scene& scene, const std::function<bool(GameObject&)>& visit,
                bool onlyActive) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (Visit(*scene.Root(i), visit, onlyActive)) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(&runtime),
      active_(std::make_unique<Scene>(runtime, "", -1)),
      kept_(std::make_unique<Scene>(runtime, kKeptSceneName, -1)) {}

SceneManager::~SceneManager() = default;

// The build index is the position in registered_. Registering A, B and A again returns 0, 1 and 0:
// the second A replaces the builder and keeps the index.
int SceneManager::Register(std::string name, Builder builder) {
    for (std::size_t i = 0; i < registered_.size(); ++i) {
        if (registered_[i].name == name) {
            registered_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    registered_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(registered_.size() - 1);
}

bool SceneManager::Has(std::string_view name) const {
    for (const auto& entry : registered_) {
        if (entry.name == name) {
            return true;
        }
    }
    return false;
}

// A later call before the load is performed replaces the earlier one, since pending_ holds a
// single index; an unknown name leaves a pending load as it was.
void SceneManager::Load(std::string_view name) {
    for (std::size_t i = 0; i < registered_.size(); ++i) {
        if (registered_[i].name == name) {
            pending_ = i;
            return;
        }
    }
    runtime_->Log().Error("Scene '" + std::string(name) + "' is not registered");
}

void SceneManager::Load(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= registered_.size()) {
        runtime_->Log().Error("Scene index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pending_ = static_cast<std::size_t>(buildIndex);
}

GameObject& SceneManager::CreateObject(std::string name, std::string tag) {
    return active_->CreateObject(std::move(name), std::move(tag));
}

// The first match in walk order wins, so an object in the active scene hides a kept one of the
// same name; inactive objects are not found.
GameObject* SceneManager::Find(std::string_view name) const {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& object) {
        if (object.Name() == name) {
            found = &object;
            return true;
        }
        return false;
    });
    return found;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found = &object;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<GameObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    VisitActive([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

void SceneManager::VisitActive(const std::function<bool(GameObject&)>& visit) const {
    // True means the visitor asked to stop, so the kept scene is skipped.
    if (!VisitScene(*active_, visit, true)) {
        VisitScene(*kept_, visit, true);
    }
}

void SceneManager::VisitAll(const std::function<bool(GameObject&)>& visit) const {
    if (!VisitScene(*active_, visit, false)) {
        VisitScene(*kept_, visit, false);
    }
}

void SceneManager::PerformPendingLoad() {
    if (!pending_) {
        return;
    }
    const std::size_t index = *pending_;
    // Cleared before any hook or builder runs, so a Load made by one of them stays pending for the
    // next frame.
    pending_.reset();

    // Guards and hooks of the outgoing scene run while every one of its objects still exists.
    TearDownScenes(*runtime_, {active_.get()});
    active_.reset();
    NoteStructureChange();

    active_ = std::make_unique<Scene>(*runtime_, registered_[index].name, static_cast<int>(index));
    active_->building_ = true;
    try {
        registered_[index].builder(*active_);
    } catch (const std::exception& error) {
        // A scene whose builder throws stays active with what it had made so far, and is woken as
        // usual.
        runtime_->Log().Error("Scene '" + active_->Name() + "' failed to build: " + error.what());
    }
    active_->building_ = false;

    auto roots = RootsOf(*active_);
    // Objects kept during the build have not woken either.
    for (auto* root : RootsOf(*kept_)) {
        roots.push_back(root);
    }
    NoteStructureChange();
    detail::Lifecycle::Activate(roots);
}

void SceneManager::UnloadEverything() {
    // Both scenes go in one call, so their hooks run before either is freed.
    TearDownScenes(*runtime_, {active_.get(), kept_.get()});
    // Copied, because the scene that holds the name is destroyed before its successor is made.
    const std::string name = active_->Name();
    const int index = active_->BuildIndex();
    active_.reset();
    kept_.reset();
    // Empty scenes take their place, since the visits dereference both pointers without a test.
    active_ = std::make_unique<Scene>(*runtime_, name, index);
    kept_ = std::make_unique<Scene>(*runtime_, kKeptSceneName, -1);
    NoteStructureChange();
}

}  // namespace engine
