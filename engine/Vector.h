/*
 * Small float vector types whose operators return new values, so arithmetic chains without
 * changing its operands, while lengths and distances go through std::sqrt and are not declared
 * constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

// World-space and screen-space vectors. Plain values; arithmetic is component-wise.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares components exactly, with no tolerance, so two results that differ only by rounding
    // are unequal.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Leaving out z puts the point in the z = 0 plane, so {3, 4} equals {3, 4, 0}.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not become a Vector3 unnoticed; z keeps its initial 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

[[nodiscard]] inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

// Linear interpolation; t is not clamped.
[[nodiscard]] constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // From 2 to 6, t = 0.5 gives 4 and t = 1.5 gives 8, past the end.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace engine
