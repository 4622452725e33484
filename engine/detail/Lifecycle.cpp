/*
 * Turns changes in object and component state into hook calls, using flags on each component to
 * remember what was already delivered. Refresh is the central step: it compares whether a
 * component should be active with what it was last told, and calls a hook only on a difference.
 * Activation wakes components before refreshing them; teardown refreshes, ends calls and routines,
 * then delivers Destroyed. Starts and destroy requests wait in the runtime's queues until
 * StartPending and PerformDestroys drain them. Hooks may destroy things, so activation and
 * teardown walk handles instead of raw pointers.
 */
#include "engine/detail/Lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine::detail {
namespace {

// Lists a parent before its children. With onlyActive, an inactive object cuts off its whole
// subtree, even children that are themselves switched on.
void CollectObjects(GameObject& root, std::vector<GameObject*>& out, bool onlyActive) {
    if (onlyActive && !root.ActiveSelf()) {
        return;
    }
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectObjects(*root.Child(i), out, onlyActive);
    }
}

std::vector<Handle<Component>> Handles(const std::vector<Component*>& components) {
    std::vector<Handle<Component>> handles;
    handles.reserve(components.size());
    for (auto* component : components) {
        handles.emplace_back(component);
    }
    return handles;
}

// By handle: a hook may destroy components further down the list.
void RefreshAll(const std::vector<Handle<Component>>& handles) {
    for (const auto& handle : handles) {
        if (Component* component = handle.Get()) {
            Lifecycle::Refresh(*component);
        }
    }
}

bool HitBoxOn(const GameObject& object) {
    return std::ranges::any_of(object.GetComponents<HitBox>(),
                               [](const HitBox* box) { return box->Enabled(); });
}

}  // namespace

// Checks the object and its ancestors up to the root, so a destroy request on a parent makes
// everything below it count as not live at once, before anything is freed.
bool Lifecycle::Live(const GameObject& object) {
    for (const GameObject* up = &object; up != nullptr; up = up->Parent()) {
        if (!up->ActiveSelf() || up->DestroyRequested()) {
            return false;
        }
    }
    return true;
}

void Lifecycle::Collect(GameObject& root, std::vector<Component*>& out, bool onlyActive) {
    std::vector<GameObject*> objects;
    CollectObjects(root, objects, onlyActive);
    for (auto* object : objects) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            out.push_back(object->ComponentAt(i));
        }
    }
}

// Runs the hook once per component. The flag is set first, so a nested call from inside the hook
// returns early. Whether the component is enabled plays no part here.
void Lifecycle::Wake(Component& component) {
    if (component.woken_) {
        return;
    }
    component.woken_ = true;
    component.Wake();
}

// Safe to repeat: with no change in state, no hook runs. Each flag changes before its hook, so a
// Refresh made from inside the hook compares against the new state.
void Lifecycle::Refresh(Component& component) {
    const bool due = component.woken_ && component.enabled_ && !component.destroyRequested_ &&
                     Live(component.Owner());
    if (due && !component.activeDelivered_) {
        component.activeDelivered_ = true;
        // A component that goes inactive and active again before starting is queued twice;
        // StartPending checks started_, so Start still runs once.
        if (!component.started_) {
            component.Owner().GetRuntime().pendingStarts_.emplace_back(&component);
        }
        component.BecameActive();
    } else if (!due && component.activeDelivered_) {
        component.activeDelivered_ = false;
        component.BecameInactive();
    }
}

void Lifecycle::Activate(const std::vector<GameObject*>& roots) {
    std::vector<Component*> components;
    for (auto* root : roots) {
        // A root below an inactive parent is skipped, since its components could not become active
        // anyway.
        if (root->Parent() == nullptr || root->Parent()->ActiveInHierarchy()) {
            Collect(*root, components, true);
        }
    }
    const auto handles = Handles(components);
    for (const auto& handle : handles) {
        // Liveness is checked again for each component because an earlier Wake hook may have
        // switched its object off or asked for its destruction.
        if (Component* component = handle.Get(); component && Live(component->Owner())) {
            Wake(*component);
        }
    }
    // Runs after the whole wake loop, so the components of this batch that are still live have
    // been woken before the first of them becomes active.
    RefreshAll(handles);
}

void Lifecycle::EndActivity(Component& component) {
    Runtime& runtime = component.Owner().GetRuntime();
    runtime.Calls().CancelAll(component);
    runtime.Routines().StopAll(component);
}

// Expects the object to be switched off already; while it is still live, Refresh finds nothing to
// change. That is also why inactive objects are collected: with onlyActive the root itself would
// end the search.
void Lifecycle::Deactivate(GameObject& root) {
    std::vector<Component*> components;
    Collect(root, components, false);
    const auto handles = Handles(components);
    RefreshAll(handles);
    for (const auto& handle : handles) {
        // A BecameInactive hook may have switched an object on again, so only components still not
        // live lose their calls and routines.
        if (Component* component = handle.Get(); component && !Live(component->Owner())) {
            EndActivity(*component);
        }
    }
}

void Lifecycle::WakeAdded(Component& component) {
    Wake(component);
    Refresh(component);
}

void Lifecycle::TearDown(const std::vector<GameObject*>& roots) {
    for (auto* root : roots) {
        // Marking the roots first makes Live fail for everything beneath them, which is what lets
        // the refresh deliver BecameInactive.
        root->destroyRequested_ = true;
    }
    // A hook may add components or children to what is going; they go with it, in further passes.
    std::unordered_set<const Component*> seen;
    // If the first pass handles A and B and A's Destroyed hook adds C, the second pass handles
    // only C, and the third finds nothing new and returns.
    while (true) {
        std::vector<Component*> all;
        for (auto* root : roots) {
            Collect(*root, all, false);
        }
        std::vector<Component*> fresh;
        for (auto* component : all) {
            if (seen.insert(component).second) {
                fresh.push_back(component);
            }
        }
        if (fresh.empty()) {
            return;
        }
        TearDownComponents(Handles(fresh));
    }
}

// Works in whole phases, so the listed components have been refreshed and their calls and routines
// ended before the first Destroyed hook runs.
void Lifecycle::TearDownComponents(const std::vector<Handle<Component>>& handles) {
    RefreshAll(handles);
    for (const auto& handle : handles) {
        if (Component* component = handle.Get()) {
            EndActivity(*component);
        }
    }
    for (const auto& handle : handles) {
        if (Component* component = handle.Get()) {
            DeliverDestroyed(*component);
        }
    }
    // What a Destroyed hook started on its own component ends with it.
    for (const auto& handle : handles) {
        if (Component* component = handle.Get()) {
            EndActivity(*component);
        }
    }
}

// A component that never woke gets no Destroyed hook, and one that had it does not get it again.
// The result tells whether the hook ran now.
bool Lifecycle::DeliverDestroyed(Component& component) {
    if (!component.woken_ || component.destroyedDelivered_) {
        return false;
    }
    component.destroyedDelivered_ = true;
    component.Destroyed();
    return true;
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
    TearDown({&object});
    // Hooks may have moved it; free it from wherever it is now.
    GameObject* parent = object.Parent();
    auto& siblings = parent != nullptr ? parent->children_ : object.scene_->roots_;
    auto found = std::ranges::find_if(siblings, [&](const auto& o) { return o.get() == &object; });
    if (found != siblings.end()) {
        // Taking ownership before the erase delays the destructor to the end of this block, when
        // the sibling list is already consistent and the change has been noted.
        auto owned = std::move(*found);
        siblings.erase(found);
        owned->GetRuntime().Scenes().NoteStructureChange();
    }
}

void Lifecycle::DestroyComponentNow(Component& component) {
    Refresh(component);
    EndActivity(component);
    // A second round is needed only if the hook ran, since only then could it have started new
    // calls or routines.
    if (DeliverDestroyed(component)) {
        EndActivity(component);
    }
    auto& owned = component.Owner().components_;
    auto found = std::ranges::find_if(owned, [&](const auto& c) { return c.get() == &component; });
    if (found != owned.end()) {
        auto freed = std::move(*found);
        owned.erase(found);
        freed->GetRuntime().Scenes().NoteStructureChange();
    }
}

void Lifecycle::Attach(GameObject& object, std::unique_ptr<Component> component) {
    object.Attach(std::move(component));
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    // The mark takes effect immediately for Live, while freeing waits for PerformDestroys.
    // Repeated requests return above, so an object is queued once.
    object.destroyRequested_ = true;
    object.GetRuntime().pendingObjectDestroys_.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    component.Owner().GetRuntime().pendingComponentDestroys_.emplace_back(&component);
}

void Lifecycle::PerformDestroys(Runtime& runtime) {
    // Each queue is swapped out before it is walked, so hooks can request more destruction without
    // disturbing the loop; the outer loop runs until both queues are empty. Handles whose target
    // is already gone are skipped.
    while (!runtime.pendingComponentDestroys_.empty() || !runtime.pendingObjectDestroys_.empty()) {
        auto components = std::exchange(runtime.pendingComponentDestroys_, {});
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::exchange(runtime.pendingObjectDestroys_, {});
        for (const auto& handle : objects) {
            if (GameObject* object = handle.Get()) {
                DestroyObjectNow(*object);
            }
        }
    }
}

void Lifecycle::StartPending(Runtime& runtime) {
    while (!runtime.pendingStarts_.empty()) {
        auto batch = std::exchange(runtime.pendingStarts_, {});
        for (const auto& handle : batch) {
            Component* component = handle.Get();
            // A component that went inactive after being queued is dropped here without starting.
            // Because started_ stays false, Refresh queues it again at its next activation.
            if (component && !component->started_ && component->activeDelivered_) {
                component->started_ = true;
                component->Start();
            }
        }
    }
}

// Collects first and updates afterwards, so components added during an Update wait for the next
// call. The flags are read at each component's turn, so one made inactive by an earlier Update is
// skipped.
void Lifecycle::UpdateAll(Runtime& runtime, std::vector<Component*>& scratch) {
    scratch.clear();
    runtime.Scenes().VisitActive([&scratch](GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            scratch.push_back(object.ComponentAt(i));
        }
        return false;
    });
    // Nothing is freed before the end-of-frame step, so these pointers stay valid here.
    for (auto* component : scratch) {
        if (component->started_ && component->activeDelivered_) {
            component->Update();
        }
    }
}

// The targets are fixed before the first hook runs: a component added by a hook misses this event,
// and one destroyed or made inactive meanwhile is passed over.
void Lifecycle::DeliverToActive(GameObject& object, void (Component::*hook)()) {
    std::vector<Handle<Component>> targets;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        targets.emplace_back(object.ComponentAt(i));
    }
    for (const auto& handle : targets) {
        if (Component* component = handle.Get(); component && component->activeDelivered_) {
            (component->*hook)();
        }
    }
}

void Lifecycle::Press(GameObject& object) {
    DeliverToActive(object, &Component::Pressed);
}

void Lifecycle::Release(GameObject& object) {
    // Alive until the end-of-frame step, so a press whose object was only asked to go still
    // gets its release.
    if (!object.ActiveInHierarchy() || !HitBoxOn(object)) {
        return;
    }
    DeliverToActive(object, &Component::Released);
}

// Application notifications reach components that are active (became active, not inactive).
void Lifecycle::Pause(Component& component, bool paused) {
    if (component.activeDelivered_) {
        component.ApplicationPause(paused);
    }
}

void Lifecycle::Focus(Component& component, bool focused) {
    if (component.activeDelivered_) {
        component.ApplicationFocus(focused);
    }
}

void Lifecycle::Quit(Component& component) {
    if (component.activeDelivered_) {
        component.ApplicationQuit();
    }
}

}  // namespace engine::detail
