// Collects named sprites, packs them onto one sheet and writes <atlas>.png with its index
// <atlas>.json ({"image", "sprites": [{name, x, y, w, h, pivotX, pivotY, pixelsPerUnit}]}).
// Invariant: sprite names are unique within the builder.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zumbra::artgen {

// Draws one sprite into a context whose origin is the sprite's top-left corner and whose
// clip is the sprite's rectangle of `w` x `h` pixels.
using Painter = std::function<void(cairo_t* cr, double w, double h)>;

struct SpriteSpec {
    std::string name;
    int w = 0;
    int h = 0;
    double pivotX = 0.5;
    double pivotY = 0.5;
    Painter paint;
};

class AtlasBuilder {
public:
    static constexpr int kPixelsPerUnit = 100;

    explicit AtlasBuilder(std::string name, int sheetWidth = 2048);

    // Throws std::invalid_argument on a duplicate name or an empty size.
    void Add(std::string name, int w, int h, Painter paint);

    // Writes both files into `dir` (created when missing); throws std::runtime_error when
    // a file cannot be written.
    void Write(const std::filesystem::path& dir) const;

    const std::string& Name() const { return name_; }
    const std::vector<SpriteSpec>& Sprites() const { return sprites_; }

private:
    std::string name_;
    int sheetWidth_;
    std::vector<SpriteSpec> sprites_;
};

}  // namespace zumbra::artgen
