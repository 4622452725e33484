#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Runtime;
class Scene;

namespace detail {
class Lifecycle;
}

// A scene object: a name, a tag, an active flag, one transform, children and components. The
// scene owns its root objects and every object owns its children; everything else refers to an
// object through Handle<GameObject> (GetHandle) and checks it, or looks it up again by name.
// Objects are made with Scene::CreateObject, SceneManager::CreateObject or CreateChild, and
// removed with Destroy (deferred to the end of the frame).
class GameObject : public Trackable {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Activating wakes the components that never woke, then runs BecameActive of the enabled
    // ones (for the whole subtree that becomes active, in hierarchy order). Deactivating runs
    // BecameInactive and ends the routines and delayed calls of the subtree's components.
    void SetActive(bool active);
    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const;

    [[nodiscard]] engine::Transform& Transform() { return transform_; }
    [[nodiscard]] const engine::Transform& Transform() const { return transform_; }

    [[nodiscard]] GameObject* Parent() const { return parent_; }
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    // Null when out of range.
    [[nodiscard]] GameObject* Child(std::size_t index) const;
    [[nodiscard]] std::size_t SiblingIndex() const;
    // Moves this object to `index` among its siblings (clamped to the last place); hierarchy
    // order is drawing order inside a canvas and the tie-break of overlapping hit boxes.
    void SetSiblingIndex(std::size_t index);
    // A direct child by name, or a path of names separated by '/' ("Panel/Title"); inactive
    // children included. First match in child order; null when none.
    [[nodiscard]] GameObject* FindChild(std::string_view namePath) const;
    // Moves this object under `parent` (null: to the root of its scene), as the last child.
    // With keepWorldPosition the world position stays and the local position changes.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    GameObject& CreateChild(std::string name, std::string tag = std::string(kUntagged));

    // Adds a component built from `args`. On an object active in the hierarchy (outside a scene
    // build) the component wakes and becomes active inside this call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // First component of type T (or derived from it) on this object, in the order added.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = ComponentCast<T>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its descendants depth-first in child order. Inactive objects are
    // skipped unless includeInactive (this object itself is always searched).
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (includeInactive || child->ActiveSelf()) {
                if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    [[nodiscard]] std::size_t ComponentCount() const { return components_.size(); }
    [[nodiscard]] Component* ComponentAt(std::size_t index) const;

    // Survives scene loads: moves this object's root (with all its children) out of its scene
    // into the runtime's kept objects.
    void KeepAcrossLoads();
    [[nodiscard]] bool Kept() const;
    // The scene that owns this object's root (the kept-objects scene for kept ones).
    [[nodiscard]] Scene& OwnerScene() const { return *scene_; }
    [[nodiscard]] Runtime& GetRuntime() const { return *runtime_; }

    // Asks for destruction at the end of this frame (every component becomes inactive, then is
    // destroyed, children included). Until then the object is alive and found as before.
    void Destroy();
    [[nodiscard]] bool DestroyRequested() const { return destroyRequested_; }

    [[nodiscard]] Handle<GameObject> GetHandle() { return Handle<GameObject>(this); }

private:
    friend class Scene;
    friend class detail::Lifecycle;

    GameObject(Runtime& runtime, Scene& scene, std::string name, std::string tag);
    void Attach(std::unique_ptr<Component> component);
    void MoveToScene(Scene& scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        for (auto* component : GetComponents<T>()) {
            found.push_back(component);
        }
        for (const auto& child : children_) {
            if (includeInactive || child->ActiveSelf()) {
                child->CollectInChildren(found, includeInactive);
            }
        }
    }

    Runtime* runtime_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    engine::Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
};

// Asks for the component's destruction at the end of this frame.
void Destroy(Component& component);
inline void Destroy(GameObject& object) {
    object.Destroy();
}

}  // namespace engine
