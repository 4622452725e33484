/*
 * Keeps the object tree: who owns whom, which scene an object belongs to and whether it is active.
 * Structural edits relink the tree first, then move the scenes' structure version, and run
 * lifecycle hooks last, so hooks meet a finished tree. While a scene is being built the hooks are
 * held back. Ownership sits in the parent's child list or the scene's root list, so every move
 * takes the pointer out before erasing its slot.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/detail/Lifecycle.h"

namespace engine {
GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name, std::string tag)
    : runtime_(&runtime),
      scene_(&scene),
      name_(std::move(name)),
      tag_(std::move(tag)),
      transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    children_.clear();
    components_.clear();
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    // Camera::FindMain picks by tag, so a remembered main camera may no longer be right.
    runtime_->Scenes().NoteStructureChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    runtime_->Scenes().NoteStructureChange();
    // While its scene is being built, the whole scene wakes once the builder returns.
    if (scene_->Building() || (parent_ != nullptr && !parent_->ActiveInHierarchy())) {
        // Under an inactive parent only the flag changes, as the object stays inactive in the
        // hierarchy either way.
        return;
    }
    if (active) {
        detail::Lifecycle::Activate({this});
    } else {
        detail::Lifecycle::Deactivate(*this);
    }
}

bool GameObject::ActiveInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive. The answer is worked out on
    // each call, so reparenting leaves nothing to update.
    for (const GameObject* up = this; up != nullptr; up = up->parent_) {
        if (!up->activeSelf_) {
            return false;
        }
    }
    return true;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto found = std::ranges::find_if(siblings, [this](const auto& o) { return o.get() == this; });
    // Taking ownership first keeps erase from destroying this object.
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    // The index counts after removal, so it is the final place: moving A to 2 in A B C D gives B C
    // A D. A larger index means last.
    const auto at = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    runtime_->Scenes().NoteStructureChange();
}

GameObject* GameObject::FindChild(std::string_view namePath) const {
    const auto slash = namePath.find('/');
    const std::string_view head = namePath.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            // Names may repeat. If the first "Panel" has no "Title", the search goes on with the
            // next "Panel" instead of failing.
            if (GameObject* found = child->FindChild(namePath.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Already under this parent: the sibling order stays. A root given null isn't stopped here and
    // becomes the last root.
    if (parent == parent_ && parent != nullptr) {
        return;
    }
    // The walk starts at the new parent itself, so this also refuses an object as its own parent.
    // A cycle would leave the subtree owning itself and make walks up the parents endless.
    for (const GameObject* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) {
            runtime_->Log().Error("SetParent: " + name_ + " cannot go under its own descendant");
            return;
        }
    }
    // Activity and world position both depend on the parent, so they are read before the links
    // change.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 world = transform_.Position();

    auto& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto found = std::ranges::find_if(from, [this](const auto& o) { return o.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*found);
    from.erase(found);

    // A null parent keeps the object in its present scene, while a parent from another scene
    // brings the whole subtree over.
    Scene& target = parent != nullptr ? *parent->scene_ : *scene_;
    parent_ = parent;
    (parent != nullptr ? parent->children_ : target.roots_).push_back(std::move(self));
    if (&target != scene_) {
        MoveToScene(target);
    }
    runtime_->Scenes().NoteStructureChange();
    // Without this the local position stays and the object shifts along with its new parent.
    if (keepWorldPosition) {
        transform_.SetPosition(world);
    }

    const bool nowActive = ActiveInHierarchy();
    if (scene_->Building()) {
        return;
    }
    // Hooks run only if the effective state flipped; moving between two active parents wakes
    // nothing.
    if (nowActive && !wasActive) {
        detail::Lifecycle::Activate({this});
    } else if (!nowActive && wasActive) {
        detail::Lifecycle::Deactivate(*this);
    }
}

GameObject& GameObject::CreateChild(std::string name, std::string tag) {
    // The constructor is private, so std::make_unique can't call it.
    auto child = std::unique_ptr<GameObject>(
        new GameObject(*runtime_, *scene_, std::move(name), std::move(tag)));
    // No lifecycle call is needed here, as a new child has no components yet. Attach wakes them as
    // they are added.
    child->parent_ = this;
    children_.push_back(std::move(child));
    runtime_->Scenes().NoteStructureChange();
    return *children_.back();
}

Component* GameObject::ComponentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Set before waking, because hooks reach the object and the runtime through the owner.
    added.owner_ = this;
    components_.push_back(std::move(component));
    runtime_->Scenes().NoteStructureChange();
    if (!scene_->Building() && ActiveInHierarchy()) {
        detail::Lifecycle::WakeAdded(added);
    }
}

void GameObject::KeepAcrossLoads() {
    // Only roots can change scene lists, so calling this on a child takes its whole tree along.
    GameObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    Scene& kept = runtime_->Scenes().Kept();
    if (root->scene_ == &kept) {
        return;
    }
    auto& from = root->scene_->roots_;
    auto found = std::ranges::find_if(from, [root](const auto& o) { return o.get() == root; });
    // The kept list takes ownership before the old slot is erased; the roots behind it keep their
    // order.
    kept.roots_.push_back(std::move(*found));
    from.erase(found);
    root->MoveToScene(kept);
    runtime_->Scenes().NoteStructureChange();
}

void GameObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    // Every descendant stores its own scene pointer, and one left behind would refer to the scene
    // the tree has left.
    for (auto& child : children_) {
        child->MoveToScene(scene);
    }
}

bool GameObject::Kept() const {
    return scene_ == &runtime_->Scenes().Kept();
}

void GameObject::Destroy() {
    detail::Lifecycle::RequestDestroy(*this);
}

void Destroy(Component& component) {
    detail::Lifecycle::RequestDestroy(component);
}

}  // namespace engine
