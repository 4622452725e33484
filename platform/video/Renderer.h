#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/video/DrawList.h"
#include "platform/video/Geometry.h"

namespace platform {

// Replays a draw list onto some target (a window, an offscreen picture). Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Pixels of the target; draw lists are laid out for this size.
    [[nodiscard]] virtual Size OutputSize() const = 0;
    virtual void Render(const DrawList& list) = 0;
};

// A renderer whose last frame can be written out as a PNG picture.
class CapturingRenderer : public Renderer {
public:
    // Returns an error message on failure.
    [[nodiscard]] virtual std::optional<std::string> SavePng(const std::filesystem::path& file) = 0;
};

}  // namespace platform
