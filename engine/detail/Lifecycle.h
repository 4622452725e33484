#pragma once

#include <memory>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Component;
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::detail {

// The one place that calls component hooks and moves components through their lifecycle; see
// Component.h for the rules it keeps. Every entry point is safe to re-enter from a hook, since
// flags change before the hook runs and frees happen only in PerformDestroys and scene unloads.
class Lifecycle {
public:
    // Wakes what never woke in these subtrees (objects active in the hierarchy, in hierarchy
    // order), then brings every component's became-active state up to date.
    static void Activate(const std::vector<GameObject*>& roots);
    // After a subtree became inactive: BecameInactive where due, then the routines and delayed
    // calls of every component whose object is no longer active end.
    static void Deactivate(GameObject& root);
    // Runs BecameActive or BecameInactive when the component's state calls for it.
    static void Refresh(Component& component);
    // A component added at run time to an object active in the hierarchy.
    static void WakeAdded(Component& component);

    // Adds an already built component (a template copy's clone), as AddComponent does.
    static void Attach(GameObject& object, std::unique_ptr<Component> component);
    static void RequestDestroy(GameObject& object);
    static void RequestDestroy(Component& component);
    // Frame step 7: the destroys asked for this frame, repeated until none is left.
    static void PerformDestroys(Runtime& runtime);
    // Becomes inactive, ends routines, runs Destroyed for a set of root objects that are about
    // to be freed by their owner (scene unload), including what their hooks add to them.
    static void TearDown(const std::vector<GameObject*>& roots);

    static void StartPending(Runtime& runtime);
    static void UpdateAll(Runtime& runtime, std::vector<Component*>& scratch);
    static void Press(GameObject& object);
    static void Release(GameObject& object);
    static void Pause(Component& component, bool paused);
    static void Focus(Component& component, bool focused);
    static void Quit(Component& component);

    // Every component in the subtree, pre-order; with onlyActive, inactive branches are skipped.
    static void Collect(GameObject& root, std::vector<Component*>& out, bool onlyActive);
    // Object and its ancestors active, and none of them asked to be destroyed.
    [[nodiscard]] static bool Live(const GameObject& object);

private:
    static void Wake(Component& component);
    static void EndActivity(Component& component);
    static void TearDownComponents(const std::vector<Handle<Component>>& handles);
    // Once per component, and only to one that woke; false when it was not due.
    static bool DeliverDestroyed(Component& component);
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    // By handle, so components a hook adds or destroys are neither reached nor touched freed.
    static void DeliverToActive(GameObject& object, void (Component::*hook)());
};

}  // namespace engine::detail
