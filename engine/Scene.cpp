/*
 * Appends new root objects to the list that owns them and looks them up by position, with null for
 * an index past the end.
 */
#include "engine/Scene.h"

#include "engine/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    roots_.clear();
}

GameObject& Scene::CreateObject(std::string name, std::string tag) {
    roots_.push_back(std::unique_ptr<GameObject>(
        new GameObject(*runtime_, *this, std::move(name), std::move(tag))));
    // Told after the push, so the new root is already in the list.
    runtime_->Scenes().NoteStructureChange();
    return *roots_.back();
}

GameObject* Scene::Root(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

}  // namespace engine
