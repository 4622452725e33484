#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// Plain text in the object's rectangle: regular or bold DejaVu Sans at a size in canvas units,
// a colour, one of nine alignments, word wrap (off: lines break only at '\n' and may run past the
// sides) and best fit (the largest size up to the maximum whose lines fit the rectangle). The
// layout is made in screen pixels at draw time through the measurer the renderer uses, so what is
// measured is what is drawn.
class Label : public Cloneable<Label, Graphic> {
public:
    Label() = default;
    explicit Label(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] platform::FontStyle Style() const { return settings_.style; }
    void SetStyle(platform::FontStyle style) { settings_.style = style; }
    [[nodiscard]] int FontSize() const { return settings_.pixelSize; }
    void SetFontSize(int size) { settings_.pixelSize = size; }
    [[nodiscard]] platform::TextAlignment Alignment() const { return settings_.alignment; }
    void SetAlignment(platform::TextAlignment alignment) { settings_.alignment = alignment; }
    [[nodiscard]] bool Wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap) { settings_.wrap = wrap; }
    [[nodiscard]] bool BestFit() const { return settings_.bestFit; }
    void SetBestFit(bool bestFit) { settings_.bestFit = bestFit; }
    [[nodiscard]] int BestFitMinSize() const { return settings_.bestFitMinSize; }
    void SetBestFitMinSize(int size) { settings_.bestFitMinSize = size; }
    [[nodiscard]] int BestFitMaxSize() const { return settings_.bestFitMaxSize; }
    void SetBestFitMaxSize(int size) { settings_.bestFitMaxSize = size; }

    // The layout in canvas units for the current rectangle (pixel size = canvas units here).
    [[nodiscard]] text::Layout CurrentLayout() const;
    // Width of the widest line without wrapping, and height of the wrapped lines at the
    // rectangle's width, in canvas units (for layout groups and content sizing).
    [[nodiscard]] float PreferredWidth() const;
    [[nodiscard]] float PreferredHeight() const;

    void Paint(PaintContext& context, float groupAlpha) override;

private:
    struct Cached {
        std::string text;
        text::Settings settings;
        platform::Size box;
        text::Layout layout;
    };

    const text::Layout& LayoutFor(platform::TextMeasurer& measurer, const text::Settings& settings,
                                  platform::Size box);

    std::string text_;
    text::Settings settings_;
    std::optional<Cached> cache_;
};

}  // namespace engine::ui
