#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/video/Geometry.h"
#include "platform/video/TextStyle.h"

namespace platform {

// A part of an atlas picture drawn into a screen rectangle. The picture is named by the atlas
// (its file is atlases/<atlas>.png in the asset folder). Rotation turns clockwise on screen by
// `angleDegrees` about `pivot` (relative to the destination's top-left corner); a rotation
// about the vertical axis arrives already squashed into the width, with `flipX` set once it
// passes a quarter turn.
struct SpriteCommand {
    std::string atlas;
    PixelRect source;
    Rect destination;
    Point pivot;
    float angleDegrees = 0.0f;
    bool flipX = false;
    bool flipY = false;
    Colour tint;

    friend bool operator==(const SpriteCommand&, const SpriteCommand&) = default;
};

// A solid rectangle (an image without a picture, a caret, a veil).
struct FillCommand {
    Rect destination;
    Colour colour;

    friend bool operator==(const FillCommand&, const FillCommand&) = default;
};

// One line of laid-out text: the layout has already placed it, the renderer only draws it with
// its top-left corner at `origin`.
struct TextCommand {
    std::string utf8;
    Point origin;
    FontStyle style = FontStyle::Regular;
    int pixelSize = 14;
    Colour colour;

    friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

// Restricts the commands after it to a screen rectangle (scroll views); `enabled` false lifts it.
struct ClipCommand {
    Rect area;
    bool enabled = false;

    friend bool operator==(const ClipCommand&, const ClipCommand&) = default;
};

using DrawCommand = std::variant<SpriteCommand, FillCommand, TextCommand, ClipCommand>;

// What one frame shows, in painter's order: later commands cover earlier ones. The engine's draw
// step fills it; a renderer only replays it.
struct DrawList {
    Colour background{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
    // The same frame: a window may leave it on screen instead of drawing it again.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace platform
