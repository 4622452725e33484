#include "engine/Transform.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Affine map: m is the 3x3 linear part (row-major), t the translation.
struct Affine {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 t;

    [[nodiscard]] Vector3 Apply(Vector3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + t.x,
                m[3] * p.x + m[4] * p.y + m[5] * p.z + t.y,
                m[6] * p.x + m[7] * p.y + m[8] * p.z + t.z};
    }
};

Affine Compose(const Affine& a, const Affine& b) {
    Affine out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += a.m[static_cast<std::size_t>(r * 3 + k)] *
                       b.m[static_cast<std::size_t>(k * 3 + c)];
            }
            out.m[static_cast<std::size_t>(r * 3 + c)] = sum;
        }
    }
    out.t = a.Apply(b.t);
    return out;
}

std::array<float, 9> Multiply(const std::array<float, 9>& a, const std::array<float, 9>& b) {
    Affine x;
    x.m = a;
    Affine y;
    y.m = b;
    return Compose(x, y).m;
}

// Rotation applied about z, then x, then y.
Affine Local(Vector3 position, Vector3 euler, Vector3 scale) {
    Affine out;
    out.t = position;
    // Most objects of a 2D scene are not rotated, and every world read composes the whole
    // chain: the same map without six sines and three products a level.
    if (euler.x == 0.0f && euler.y == 0.0f && euler.z == 0.0f) {
        out.m = {scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z};
        return out;
    }
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(euler.x * kRadians), sx = std::sin(euler.x * kRadians);
    const float cy = std::cos(euler.y * kRadians), sy = std::sin(euler.y * kRadians);
    const float cz = std::cos(euler.z * kRadians), sz = std::sin(euler.z * kRadians);
    const std::array<float, 9> rx{1, 0, 0, 0, cx, -sx, 0, sx, cx};
    const std::array<float, 9> ry{cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    const std::array<float, 9> rz{cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    const std::array<float, 9> s{scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z};
    out.m = Multiply(Multiply(Multiply(ry, rx), rz), s);
    return out;
}

Affine World(const Transform& transform) {
    const Affine local =
        Local(transform.LocalPosition(), transform.LocalEulerAngles(), transform.LocalScale());
    const Transform* parent = transform.Parent();
    return parent == nullptr ? local : Compose(World(*parent), local);
}

// False when the map is singular (a zero scale somewhere up the chain).
bool Invert(const Affine& a, Affine& out) {
    const auto& m = a.m;
    const float det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                      m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    const float inv = 1.0f / det;
    out.m = {(m[4] * m[8] - m[5] * m[7]) * inv, (m[2] * m[7] - m[1] * m[8]) * inv,
             (m[1] * m[5] - m[2] * m[4]) * inv, (m[5] * m[6] - m[3] * m[8]) * inv,
             (m[0] * m[8] - m[2] * m[6]) * inv, (m[2] * m[3] - m[0] * m[5]) * inv,
             (m[3] * m[7] - m[4] * m[6]) * inv, (m[1] * m[6] - m[0] * m[7]) * inv,
             (m[0] * m[4] - m[1] * m[3]) * inv};
    Affine linear;
    linear.m = out.m;
    const Vector3 moved = linear.Apply(a.t);
    out.t = {-moved.x, -moved.y, -moved.z};
    return true;
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent == nullptr ? nullptr : &parent->Transform();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    ++version_;
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    ++version_;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    ++version_;
}

Vector3 Transform::Position() const {
    return World(*this).t;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent == nullptr ? world : parent->InverseTransformPoint(world));
}

Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* up = Parent(); up != nullptr; up = up->Parent()) {
        scale = {scale.x * up->localScale_.x, scale.y * up->localScale_.y,
                 scale.z * up->localScale_.z};
    }
    return scale;
}

Vector3 Transform::EulerAngles() const {
    Vector3 angles = localEuler_;
    for (const Transform* up = Parent(); up != nullptr; up = up->Parent()) {
        angles = angles + up->localEuler_;
    }
    return angles;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return World(*this).Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Affine map = World(*this);
    Affine inverse;
    if (Invert(map, inverse)) {
        return inverse.Apply(world);
    }
    // Sprites are often scaled flat (depth 0): the map is then singular in 3D but still
    // invertible in its own plane, which is all a 2D position needs.
    const auto& m = map.m;
    const float det = m[0] * m[4] - m[1] * m[3];
    const float dx = world.x - map.t.x;
    const float dy = world.y - map.t.y;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale in the plane maps every point onto one; the offset is the best answer.
        return world - map.t;
    }
    return {(m[4] * dx - m[1] * dy) / det, (m[0] * dy - m[3] * dx) / det, 0.0f};
}

}  // namespace engine
