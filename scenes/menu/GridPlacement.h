#pragma once

#include "engine/Component.h"
#include "engine/Instantiate.h"

namespace zumbra::scenes::menu {

// Lays its object's active children out in a grid from the top left (cells of `cell` canvas
// units, `columns` a row) and sizes the object to hold them, each frame, so children copied in
// at run time (the name form's flag buttons) find their places.
class GridPlacement : public engine::Cloneable<GridPlacement> {
public:
    engine::Vector2 cell{96.0f, 72.0f};
    int columns = 4;

protected:
    void Update() override;
};

}  // namespace zumbra::scenes::menu
