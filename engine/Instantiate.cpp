/*
 * Clones an object tree in two passes. CopyInto builds objects and components depth first and
 * records each original with its copy in a map; then every copied component remaps its references
 * through the finished map. The root of the copy stays inactive until both passes are done.
 */
#include "engine/Instantiate.h"

#include "engine/Runtime.h"
#include "engine/detail/Lifecycle.h"

namespace engine {
namespace {

void CopyInto(const GameObject& original, GameObject& copy, CopyMap& map,
              std::vector<Component*>& copied) {
    map.Add(original, copy);
    copy.Transform().SetLocalPosition(original.Transform().LocalPosition());
    copy.Transform().SetLocalScale(original.Transform().LocalScale());
    copy.Transform().SetLocalEulerAngles(original.Transform().LocalEulerAngles());
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component* component = original.ComponentAt(i);
        // A null clone means the component is not copied; it gets no map entry either.
        if (auto clone = component->Clone()) {
            // The reference is taken before the move, after which clone no longer holds the
            // component.
            Component& added = *clone;
            detail::Lifecycle::Attach(copy, std::move(clone));
            map.Add(*component, added);
            copied.push_back(&added);
        }
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        const GameObject& child = *original.Child(i);
        GameObject& childCopy = copy.CreateChild(child.Name(), child.Tag());
        childCopy.SetActive(child.ActiveSelf());
        CopyInto(child, childCopy, map, copied);
    }
}

}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    Runtime& runtime = original.GetRuntime();
    GameObject& copy = parent != nullptr
                           ? parent->CreateChild(original.Name(), original.Tag())
                           : runtime.Scenes().CreateObject(original.Name(), original.Tag());
    // Built inactive, so nothing wakes before every reference points into the copy.
    copy.SetActive(false);
    CopyMap map;
    std::vector<Component*> copied;
    CopyInto(original, copy, map, copied);
    // Waits for the whole tree, because a component may refer to an object that is copied after
    // it.
    for (auto* component : copied) {
        component->RemapReferences(map);
    }
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace engine
