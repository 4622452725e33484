#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Runtime;

// An orthographic camera looking down -z at its object's position. OrthographicSize is half the
// visible height in world units; the width follows the screen's aspect.
class Camera : public Cloneable<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    [[nodiscard]] Color Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }

    // Engine screen coordinates (lower-left origin), z kept as given / 0.
    [[nodiscard]] Vector2 WorldToScreen(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screen) const;
    // World units per screen pixel.
    [[nodiscard]] float UnitsPerPixel() const;

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera at all; null when there is none.
    // Remembered until the scenes' structure version moves.
    [[nodiscard]] static Camera* Main(const Runtime& runtime);
    // The same search, walking the scenes every time.
    [[nodiscard]] static Camera* FindMain(const Runtime& runtime);

private:
    float orthographicSize_ = 5.0f;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
