/*
 * Checks sprites as they are declared, then packs, paints and writes them all in one go. Painters
 * are stored by Add and run only in Write, so declaring a sprite draws nothing. Write depends on
 * the sizes, the places and the stored sprites sharing one index, so their order must not change
 * between packing and painting.
 */
#include "assets/artgen/AtlasBuilder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assets/artgen/Cairo.h"
#include "assets/artgen/ShelfPacker.h"

namespace zumbra::artgen {

namespace {

constexpr int kPadding = 2;

}  // namespace

AtlasBuilder::AtlasBuilder(std::string name, int sheetWidth)
    : name_(std::move(name)), sheetWidth_(sheetWidth) {}

void AtlasBuilder::Add(std::string name, int w, int h, Painter paint) {
    if (w <= 0 || h <= 0) {
        throw std::invalid_argument("sprite " + name + " has an empty size");
    }
    const bool taken = std::any_of(sprites_.begin(), sprites_.end(),
                                   [&name](const SpriteSpec& s) { return s.name == name; });
    if (taken) {
        throw std::invalid_argument("sprite " + name + " is defined twice in atlas " + name_);
    }
    // The name is moved only now, after the checks and their messages have used it. Each sprite
    // gets a pivot of 0.5 on both axes.
    sprites_.push_back(SpriteSpec{std::move(name), w, h, 0.5, 0.5, std::move(paint)});
}

void AtlasBuilder::Write(const std::filesystem::path& dir) const {
    std::vector<PackSize> sizes;
    sizes.reserve(sprites_.size());
    for (const SpriteSpec& sprite : sprites_) {
        sizes.push_back(PackSize{sprite.w, sprite.h});
    }
    ShelfPacker packer(sheetWidth_, kPadding);
    const std::vector<PackPlace> places = packer.Pack(sizes);

    // A new ARGB32 surface starts fully transparent, so whatever no painter touches stays clear.
    SurfacePtr sheet(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packer.Width(), packer.Height()));
    ContextPtr cr(cairo_create(sheet.get()));
    // The ordered JSON type keeps keys as inserted, which gives the index a stable layout with the
    // image first.
    nlohmann::ordered_json index;
    index["image"] = name_ + ".png";
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteSpec& sprite = sprites_[i];
        const PackPlace& place = places[i];
        // Save and restore keep one painter's clip, transform, colour, line width and fill rule
        // from reaching the next.
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), place.x, place.y, sprite.w, sprite.h);
        // The clip is set in sheet coordinates, before the origin moves to the sprite's corner,
        // and stops a painter from spilling onto its neighbours.
        cairo_clip(cr.get());
        cairo_translate(cr.get(), place.x, place.y);
        cairo_new_path(cr.get());
        sprite.paint(cr.get(), sprite.w, sprite.h);
        cairo_restore(cr.get());

        nlohmann::ordered_json entry;
        entry["name"] = sprite.name;
        entry["x"] = place.x;
        entry["y"] = place.y;
        entry["w"] = sprite.w;
        entry["h"] = sprite.h;
        entry["pivotX"] = sprite.pivotX;
        entry["pivotY"] = sprite.pivotY;
        entry["pixelsPerUnit"] = kPixelsPerUnit;
        list.push_back(std::move(entry));
    }
    index["sprites"] = std::move(list);
    // A cairo context remembers its first error and ignores later drawing, so one test after the
    // loop covers the painters, and it comes before any file is touched.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing atlas " + name_ +
                                 " failed: " + cairo_status_to_string(cairo_status(cr.get())));
    }
    cairo_surface_flush(sheet.get());

    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / (name_ + ".png");
    // The image goes out before the index, so a failure on the index leaves the new image in
    // place.
    const cairo_status_t written = cairo_surface_write_to_png(sheet.get(), png.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png.string() + ": " +
                                 cairo_status_to_string(written));
    }
    const std::filesystem::path json = dir / (name_ + ".json");
    std::ofstream out(json, std::ios::trunc);
    out << index.dump(1) << '\n';
    // A failed open leaves the stream in a failed state that the write keeps, so this test covers
    // opening too.
    if (!out) {
        throw std::runtime_error("cannot write " + json.string());
    }
}

}  // namespace zumbra::artgen
