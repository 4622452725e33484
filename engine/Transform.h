#pragma once

#include <cstdint>

#include "engine/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// composed through the parent chain on every read, so a read right after a write reflects it.
// Rotation is Euler angles in degrees, applied z, then x, then y; a rotation about y is drawn as
// a horizontal squash. Every object has exactly one transform, owned by the object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Owner() const { return *owner_; }
    // The parent object's transform; null for a root object.
    [[nodiscard]] Transform* Parent() const;

    [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    [[nodiscard]] Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);

    [[nodiscard]] Vector3 Position() const;
    // Keeps the parent as it is and picks the local position that lands here.
    void SetPosition(Vector3 world);
    // Product of the scales up the chain (exact while no parent is rotated).
    [[nodiscard]] Vector3 LossyScale() const;
    // Sum of the angles up the chain (exact for rotations about one axis, as 2D scenes use).
    [[nodiscard]] Vector3 EulerAngles() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    // Grows on every write to this transform, so layout caches can tell that something moved.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

private:
    GameObject* owner_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    Vector3 localEuler_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
