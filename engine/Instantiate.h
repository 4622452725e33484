#pragma once

#include "engine/CopyMap.h"
#include "engine/GameObject.h"

namespace engine {

// Copies `original` with its children and copyable components (Component::Clone) under
// `parent` (null: a root of the active scene), keeping names, tags, transforms and each
// object's active flag. Once the copy exists its components remap their references, then the
// active part of the copy wakes and becomes active, inside this call.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
