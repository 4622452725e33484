#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Clips its object's subtree, drawing and pointer hits alike, to its object's rectangle (scroll
// viewports). Nested masks intersect.
class RectMask : public Cloneable<RectMask> {};

}  // namespace engine::ui
