/*
 * Lays out a text in window pixels and appends one text command per non-empty line. Paint scales
 * the font sizes from local units to the window and goes through LayoutFor, which keeps the last
 * layout until the text, settings or box change. The size queries instead lay out afresh in local
 * units and leave that cached layout alone.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/PaintContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"

namespace engine::ui {
namespace {

// Decides whether a cached layout may be reused, so it has to compare each field that affects
// layout; one missing here would leave old lines on screen after a change.
bool SameSettings(const text::Settings& a, const text::Settings& b) {
    return a.style == b.style && a.pixelSize == b.pixelSize && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.bestFit == b.bestFit && a.bestFitMinSize == b.bestFitMinSize &&
           a.bestFitMaxSize == b.bestFitMaxSize;
}

int Scaled(int size, float scale) {
    // 20 at scale 1.5 gives 30; 3 at 0.1 rounds to 0 and is raised to 1, so no font size reaches
    // zero.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

}  // namespace

text::Layout Label::CurrentLayout() const {
    const RectTransform* rect = Rect();
    const Vector2 size = rect == nullptr ? Vector2{} : rect->Size();
    return text::LayOut(text_, settings_, {size.x, size.y},
                        GetRuntime().Get<UiDevices>().Measurer());
}

float Label::PreferredWidth() const {
    text::Settings settings = settings_;
    // With wrapping and best fit off, the empty box passed below does not shape the result, which
    // is the text's width at its set font size.
    settings.wrap = false;
    settings.bestFit = false;
    return text::LayOut(text_, settings, {}, GetRuntime().Get<UiDevices>().Measurer()).extent.width;
}

float Label::PreferredHeight() const {
    const RectTransform* rect = Rect();
    text::Settings settings = settings_;
    settings.bestFit = false;
    // With wrapping on, the height depends on this width, so the rectangle's width has to be
    // settled before the height is asked for.
    const float width = rect == nullptr ? 0.0f : rect->Size().x;
    return text::LayOut(text_, settings, {width, 0.0f}, GetRuntime().Get<UiDevices>().Measurer())
        .extent.height;
}

const text::Layout& Label::LayoutFor(platform::TextMeasurer& measurer,
                                     const text::Settings& settings, platform::Size box) {
    if (!cache_ || cache_->text != text_ || !SameSettings(cache_->settings, settings) ||
        cache_->box != box) {
        // The returned reference points into this cache and holds only until the next call that
        // replaces it.
        cache_ = Cached{text_, settings, box, text::LayOut(text_, settings, box, measurer)};
    }
    return cache_->layout;
}

void Label::Paint(PaintContext& context, float groupAlpha) {
    const RectTransform* rect = Rect();
    if (rect == nullptr || text_.empty()) {
        return;
    }
    const Color colour = DrawnColor(groupAlpha);
    if (colour.a <= 0.0f) {
        return;
    }
    const WindowQuad quad = context.QuadOf(*rect);
    const Vector2 size = rect->Size();
    float scale = 1.0f;
    // Height decides the scale and width stands in when the height is zero; with neither, the
    // scale stays 1.
    if (size.y > 0.0f) {
        scale = quad.destination.height / size.y;
    } else if (size.x > 0.0f) {
        scale = quad.destination.width / size.x;
    }
    // Written as a negation so that a NaN scale is turned away too.
    if (!(scale > 0.0f)) {
        return;
    }
    text::Settings settings = settings_;
    settings.pixelSize = Scaled(settings_.pixelSize, scale);
    settings.bestFitMinSize = Scaled(settings_.bestFitMinSize, scale);
    settings.bestFitMaxSize = Scaled(settings_.bestFitMaxSize, scale);
    const text::Layout& layout =
        LayoutFor(context.Measurer(), settings, {quad.destination.width, quad.destination.height});
    for (const text::Line& line : layout.lines) {
        if (line.utf8.empty()) {
            continue;
        }
        // Takes the pixel size from the layout, since best fit may settle on another size than the
        // one in the settings.
        context.List().commands.emplace_back(platform::TextCommand{
            line.utf8,
            {quad.destination.x + line.origin.x, quad.destination.y + line.origin.y},
            settings.style,
            layout.pixelSize,
            colour});
    }
}

}  // namespace engine::ui
