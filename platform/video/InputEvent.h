#pragma once

#include <string>
#include <variant>

#include "platform/video/Geometry.h"

namespace platform {

// The one pointer: the mouse or the first touch. Positions are window pixels.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Point position;
};

// Wheel (or two-finger) scroll; positive y scrolls the content up, as a wheel turned away.
struct ScrollEvent {
    Point position;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
};

// Typing into the focused text field.
struct TextInputEvent {
    enum class Kind { Text, Backspace, Delete, Left, Right, Home, End, Submit, Cancel };
    Kind kind = Kind::Text;
    std::string utf8;  // for Kind::Text only
};

// Back: the phone's back key (Esc on a desktop).
struct WindowEvent {
    enum class Kind { FocusGained, FocusLost, Minimised, Restored, Resized, Quit, Back };
    Kind kind = Kind::Resized;
    int width = 0;   // for Kind::Resized
    int height = 0;  // for Kind::Resized
};

using InputEvent = std::variant<PointerEvent, ScrollEvent, TextInputEvent, WindowEvent>;

}  // namespace platform
