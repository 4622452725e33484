// Small drawing helpers shared by every painter: colours, rounded shapes and text.
#pragma once

#include <cairo.h>

#include <string>

namespace zumbra::artgen {

struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// 0xRRGGBB with an optional opacity.
constexpr Rgba Hex(unsigned rgb, double a = 1.0) {
    return Rgba{static_cast<double>((rgb >> 16U) & 0xFFU) / 255.0,
                static_cast<double>((rgb >> 8U) & 0xFFU) / 255.0,
                static_cast<double>(rgb & 0xFFU) / 255.0, a};
}

Rgba Mix(Rgba a, Rgba b, double t);
Rgba WithAlpha(Rgba c, double a);

void SetColor(cairo_t* cr, Rgba c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c);
// A closed five-pointed star path, its first point straight up turned by `rotation` radians.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation = 0);
// A vertical two-colour gradient over [y, y + h] as the current source.
void SetVerticalGradient(cairo_t* cr, double y, double h, Rgba top, Rgba bottom);
void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
// Soft shadow: a few widening translucent rounded rectangles.
void DropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double opacity);

enum class Weight { Regular, Bold };

// Draws UTF-8 text centred on (cx, cy) in DejaVu Sans; shrinks the size until the text fits
// `maxWidth` (when positive). Returns the size used.
double CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Weight weight, Rgba colour, double maxWidth = 0);
// As CenteredText, but text that would shrink below 90 % of `size` on one line is broken at
// the space nearest its middle into two centred lines.
void WrappedCenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                         Weight weight, Rgba colour, double maxWidth);
// As CenteredText, with a darker outline of `outline` pixels under the fill.
double OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                    Weight weight, Rgba fill, Rgba outline, double outlineWidth,
                    double maxWidth = 0);

}  // namespace zumbra::artgen
