/*
 * Keeps its own copy of the object's local angles from the start on, so a rotation set elsewhere
 * is overwritten at the next update.
 */
#include "foundation/ui/Rotate.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

void Rotate::Start() {
    angle = Owner().Transform().LocalEulerAngles();
}

void Rotate::Update() {
    angle.y += static_cast<float>(GetRuntime().Time().DeltaTime()) * degreesPerSecond;
    Owner().Transform().SetLocalEulerAngles(angle);
}
