#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

// The spinner: turns its object about the vertical axis at 100 degrees per second of game time,
// so it stands still while the time scale is 0.
class Rotate : public engine::Component {
public:
    static constexpr float degreesPerSecond = 100.0F;

    // Euler angles in degrees, taken from the object when it starts.
    engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};
