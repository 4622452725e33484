/*
 * Paints simplified national flags and adds them to an atlas under their two-letter codes. The
 * table in Flags() maps each code to a painter that draws on the unit rectangle; Horizontal,
 * Vertical and Nordic build such painters from colours, and the other flags have functions of
 * their own. AddFlagArt hands the atlas a callback per entry, and PaintFlag in it sets up the clip
 * and scale, runs the painter and adds sheen and edge. Painters may overshoot the rectangle, since
 * the clip cuts the excess.
 */
#include "assets/artgen/FlagArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "assets/artgen/Draw.h"

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;

// Flags are drawn on the unit rectangle [0, 1.5] x [0, 1].
using FlagPainter = std::function<void(cairo_t*)>;

// Expects an empty path and leaves it empty, as the fill consumes it; the helpers here rely on
// that from one shape to the next.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgba c) {
    cairo_rectangle(cr, x, y, w, h);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Returns a painter that owns its stripes and weights, so it can outlive this call. Without
// weights the stripes are equal; otherwise there must be at least one weight per stripe. Weights
// {1, 2, 1} total 4 and give heights of 0.25, 0.5 and 0.25.
FlagPainter Horizontal(std::vector<Rgba> stripes, std::vector<double> weights = {}) {
    return [stripes = std::move(stripes), weights = std::move(weights)](cairo_t* cr) {
        double total = 0;
        for (std::size_t i = 0; i < stripes.size(); ++i) {
            total += weights.empty() ? 1 : weights[i];
        }
        double y = 0;
        for (std::size_t i = 0; i < stripes.size(); ++i) {
            const double h = (weights.empty() ? 1 : weights[i]) / total;
            // The extra 0.002 overlaps the next stripe so that no seam shows between them; y
            // advances by the exact height, so the error does not add up.
            Rect(cr, 0, y, 1.5, h + 0.002, stripes[i]);
            y += h;
        }
    };
}

// Like Horizontal, but shares out the width of 1.5: weights {2, 3} give 0.6 and 0.9.
FlagPainter Vertical(std::vector<Rgba> stripes, std::vector<double> weights = {}) {
    return [stripes = std::move(stripes), weights = std::move(weights)](cairo_t* cr) {
        double total = 0;
        for (std::size_t i = 0; i < stripes.size(); ++i) {
            total += weights.empty() ? 1 : weights[i];
        }
        double x = 0;
        for (std::size_t i = 0; i < stripes.size(); ++i) {
            const double w = 1.5 * (weights.empty() ? 1 : weights[i]) / total;
            Rect(cr, x, 0, w + 0.002, 1, stripes[i]);
            x += w;
        }
    };
}

FlagPainter Nordic(Rgba field, Rgba cross, std::optional<Rgba> inner = std::nullopt) {
    return [=](cairo_t* cr) {
        Rect(cr, 0, 0, 1.5, 1, field);
        // The cross is wider when it has to hold an inner one: 0.24 with an inner width of 0.1
        // leaves a border of 0.07 on both sides.
        const double t = inner ? 0.24 : 0.18;
        Rect(cr, 0.42, 0, t, 1, cross);
        Rect(cr, 0, 0.5 - t / 2, 1.5, t, cross);
        if (inner) {
            const double i = 0.1;
            // Centres the inner bar in the outer one: 0.42 + 0.07 = 0.49, ending at 0.59 within
            // 0.42 to 0.66.
            Rect(cr, 0.42 + (t - i) / 2, 0, i, 1, *inner);
            Rect(cr, 0, 0.5 - i / 2, 1.5, i, *inner);
        }
    };
}

// The flags' stars are all of one slenderness.
void FlagStar(cairo_t* cr, double cx, double cy, double outer, double rotation = 0) {
    // Only builds the path; the caller sets the colour and fills.
    StarPath(cr, cx, cy, outer, outer * 0.4, rotation);
}

// Needs an empty path, or the arc would be joined to the earlier point by a line.
void Disc(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_arc(cr, cx, cy, r, 0, kTau);
    SetColor(cr, c);
    cairo_fill(cr);
}

const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kRed = Hex(0xD52B1E);
const Rgba kBlue = Hex(0x0A3D91);
const Rgba kGreen = Hex(0x009246);
const Rgba kYellow = Hex(0xFCD116);
const Rgba kBlack = Hex(0x111111);

// Built in layers: white diagonals, narrower red ones on them, then the upright cross in white and
// red over both. The red bars are 0.18 wide on white ones of 0.3, so 0.06 of white shows on each
// side. The order matters, as the upright cross has to cover the diagonals.
void UnionFlag(cairo_t* cr) {
    Rect(cr, 0, 0, 1.5, 1, Hex(0x012169));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1.5, 1);
    cairo_move_to(cr, 1.5, 0);
    cairo_line_to(cr, 0, 1);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 0.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1.5, 1);
    cairo_move_to(cr, 1.5, 0);
    cairo_line_to(cr, 0, 1);
    SetColor(cr, Hex(0xC8102E));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    Rect(cr, 0.6, 0, 0.3, 1, kWhite);
    Rect(cr, 0, 0.35, 1.5, 0.3, kWhite);
    Rect(cr, 0.66, 0, 0.18, 1, Hex(0xC8102E));
    Rect(cr, 0, 0.41, 1.5, 0.18, Hex(0xC8102E));
}

void UnitedStates(cairo_t* cr) {
    for (int i = 0; i < 13; ++i) {
        Rect(cr, 0, i / 13.0, 1.5, 1 / 13.0 + 0.002, i % 2 == 0 ? Hex(0xB22234) : kWhite);
    }
    // Seven stripes high, so the canton ends exactly where a stripe does.
    Rect(cr, 0, 0, 0.6, 7 / 13.0, Hex(0x3C3B6E));
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Dots stand in for stars, five rows of six; odd rows move right by half a step, 0.048
            // of 0.096.
            Disc(cr, 0.06 + col * 0.096 + (row % 2) * 0.048, 0.06 + row * 0.1, 0.018, kWhite);
        }
    }
}

void Greece(cairo_t* cr) {
    const Rgba blue = Hex(0x0D5EAF);
    for (int i = 0; i < 9; ++i) {
        Rect(cr, 0, i / 9.0, 1.5, 1 / 9.0 + 0.002, i % 2 == 0 ? blue : kWhite);
    }
    // The canton is five stripes high, and the bars of its cross are one stripe thick, from 2/9 to
    // 3/9, which is its middle.
    Rect(cr, 0, 0, 5 / 9.0, 5 / 9.0, blue);
    Rect(cr, 2 / 9.0, 0, 1 / 9.0, 5 / 9.0, kWhite);
    Rect(cr, 0, 2 / 9.0, 5 / 9.0, 1 / 9.0, kWhite);
}

void Uruguay(cairo_t* cr) {
    const Rgba blue = Hex(0x0038A8);
    for (int i = 0; i < 9; ++i) {
        // Even stripes are white here, the reverse of Greece, so the flag starts and ends with
        // white.
        Rect(cr, 0, i / 9.0, 1.5, 1 / 9.0 + 0.002, i % 2 == 0 ? kWhite : blue);
    }
    Rect(cr, 0, 0, 5 / 9.0, 5 / 9.0, kWhite);
    Disc(cr, 2.5 / 9.0, 2.5 / 9.0, 0.13, Hex(0xFCD116));
}

void Brazil(cairo_t* cr) {
    Rect(cr, 0, 0, 1.5, 1, Hex(0x009C3B));
    cairo_move_to(cr, 0.75, 0.1);
    cairo_line_to(cr, 1.38, 0.5);
    cairo_line_to(cr, 0.75, 0.9);
    cairo_line_to(cr, 0.12, 0.5);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFDF00));
    cairo_fill(cr);
    Disc(cr, 0.75, 0.5, 0.22, Hex(0x002776));
    // The angles lie evenly around straight up. With its centre at y = 0.82 and a radius of 0.42,
    // the band has its crest at y = 0.40, inside the disc.
    cairo_arc(cr, 0.75, 0.82, 0.42, -kPi * 0.72, -kPi * 0.28);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
}

void Canada(cairo_t* cr) {
    // Builds a striped painter and runs it at once; the weights make the middle stripe 0.75 wide
    // and the outer ones 0.375.
    Vertical({kRed, kWhite, kRed}, {1, 2, 1})(cr);
    // A simplified maple leaf.
    const double pts[][2] = {
        {0, -0.3},     {0.06, -0.17}, {0.13, -0.2},  {0.1, -0.04}, {0.22, -0.12},  {0.19, -0.03},
        {0.26, 0.0},   {0.12, 0.1},   {0.14, 0.16},  {0.02, 0.14}, {0.02, 0.3},    {-0.02, 0.3},
        {-0.02, 0.14}, {-0.14, 0.16}, {-0.12, 0.1},  {-0.26, 0.0}, {-0.19, -0.03}, {-0.22, -0.12},
        {-0.1, -0.04}, {-0.13, -0.2}, {-0.06, -0.17}};
    bool first = true;
    // The points are offsets from the flag's centre, clockwise from the top tip. The left half
    // mirrors the right, so a changed point needs its counterpart changed as well.
    for (const auto& p : pts) {
        if (first) {
            cairo_move_to(cr, 0.75 + p[0], 0.5 + p[1]);
            first = false;
        } else {
            cairo_line_to(cr, 0.75 + p[0], 0.5 + p[1]);
        }
    }
    cairo_close_path(cr);
    SetColor(cr, kRed);
    cairo_fill(cr);
}

void Turkey(cairo_t* cr) {
    Rect(cr, 0, 0, 1.5, 1, Hex(0xE30A17));
    Disc(cr, 0.55, 0.5, 0.25, kWhite);
    // A disc in the field colour cuts the white one into a crescent. It leaves 0.11 of white on
    // the left and reaches 0.01 past the white edge on the right, which opens the crescent there.
    Disc(cr, 0.61, 0.5, 0.2, Hex(0xE30A17));
    // A quarter turn back makes the first point of the star face left, towards the crescent.
    FlagStar(cr, 0.88, 0.5, 0.11, -kPi / 2);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void China(cairo_t* cr) {
    Rect(cr, 0, 0, 1.5, 1, Hex(0xDE2910));
    // Set once for all five stars, since filling does not change the source colour.
    SetColor(cr, Hex(0xFFDE00));
    FlagStar(cr, 0.25, 0.25, 0.15);
    cairo_fill(cr);
    const double small[][2] = {{0.5, 0.1}, {0.6, 0.2}, {0.6, 0.35}, {0.5, 0.45}};
    for (const auto& s : small) {
        FlagStar(cr, s[0], s[1], 0.05, 0.3);
        cairo_fill(cr);
    }
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Being a map, it is ordered by code.
const std::map<std::string, FlagPainter>& Flags() {
    static const std::map<std::string, FlagPainter> kFlags = {
        {"AR",
         [](cairo_t* cr) {
             Horizontal({Hex(0x74ACDF), kWhite, Hex(0x74ACDF)})(cr);
             Disc(cr, 0.75, 0.5, 0.1, Hex(0xF6B40E));
         }},
        {"AT", Horizontal({Hex(0xED2939), kWhite, Hex(0xED2939)})},
        {"BE", Vertical({kBlack, Hex(0xFAE042), Hex(0xED2939)})},
        {"BG", Horizontal({kWhite, Hex(0x00966E), Hex(0xD62612)})},
        {"BR", Brazil},
        {"CA", Canada},
        {"CH",
         [](cairo_t* cr) {
             Rect(cr, 0, 0, 1.5, 1, Hex(0xDA291C));
             // Two bars, 0.6 long and 0.2 thick, both centred on (0.75, 0.5).
             Rect(cr, 0.65, 0.2, 0.2, 0.6, kWhite);
             Rect(cr, 0.45, 0.4, 0.6, 0.2, kWhite);
         }},
        {"CL",
         [](cairo_t* cr) {
             Horizontal({kWhite, Hex(0xD52B1E)})(cr);
             // As high as the upper stripe, 0.5, and as wide as it is high.
             Rect(cr, 0, 0, 0.5, 0.5, Hex(0x0039A6));
             FlagStar(cr, 0.25, 0.25, 0.13);
             SetColor(cr, kWhite);
             cairo_fill(cr);
         }},
        {"CN", China},
        {"CO", Horizontal({kYellow, Hex(0x003893), Hex(0xCE1126)}, {2, 1, 1})},
        {"CZ",
         [](cairo_t* cr) {
             Horizontal({kWhite, Hex(0xD7141A)})(cr);
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 0.75, 0.5);
             cairo_line_to(cr, 0, 1);
             cairo_close_path(cr);
             SetColor(cr, Hex(0x11457E));
             cairo_fill(cr);
         }},
        {"DE", Horizontal({kBlack, Hex(0xDD0000), Hex(0xFFCE00)})},
        {"DK", Nordic(Hex(0xC8102E), kWhite)},
        {"ES", Horizontal({Hex(0xAA151B), Hex(0xF1BF00), Hex(0xAA151B)}, {1, 2, 1})},
        {"FI", Nordic(kWhite, Hex(0x002F6C))},
        {"FR", Vertical({Hex(0x0055A4), kWhite, Hex(0xEF4135)})},
        {"GB", UnionFlag},
        {"GR", Greece},
        {"HR", Horizontal({Hex(0xFF0000), kWhite, Hex(0x171796)})},
        {"HU", Horizontal({Hex(0xCE2939), kWhite, Hex(0x477050)})},
        {"IE", Vertical({Hex(0x169B62), kWhite, Hex(0xFF883E)})},
        {"IN",
         [](cairo_t* cr) {
             Horizontal({Hex(0xFF9933), kWhite, Hex(0x138808)})(cr);
             // The stroke reaches from radius 0.105 to 0.135, which keeps the ring inside the
             // white middle stripe.
             cairo_arc(cr, 0.75, 0.5, 0.12, 0, kTau);
             SetColor(cr, Hex(0x000080));
             cairo_set_line_width(cr, 0.03);
             cairo_stroke(cr);
         }},
        {"IS", Nordic(Hex(0x02529C), kWhite, Hex(0xDC1E35))},
        {"IT", Vertical({kGreen, kWhite, Hex(0xCE2B37)})},
        {"JP",
         [](cairo_t* cr) {
             Rect(cr, 0, 0, 1.5, 1, kWhite);
             Disc(cr, 0.75, 0.5, 0.3, Hex(0xBC002D));
         }},
        {"LU", Horizontal({Hex(0xED2939), kWhite, Hex(0x00A1DE)})},
        {"MX",
         [](cairo_t* cr) {
             Vertical({Hex(0x006847), kWhite, Hex(0xCE1126)})(cr);
             Disc(cr, 0.75, 0.5, 0.12, Hex(0x8C5A2B));
             Disc(cr, 0.75, 0.5, 0.07, Hex(0x6B8E23));
         }},
        {"NL", Horizontal({Hex(0xAE1C28), kWhite, Hex(0x21468B)})},
        {"NO", Nordic(Hex(0xBA0C2F), kWhite, Hex(0x00205B))},
        {"PL", Horizontal({kWhite, Hex(0xDC143C)})},
        {"PT",
         [](cairo_t* cr) {
             Vertical({Hex(0x046A38), Hex(0xDA291C)}, {2, 3})(cr);
             // Centred on x = 0.6, where the two stripes meet.
             Disc(cr, 0.6, 0.5, 0.2, Hex(0xFFE900));
             Disc(cr, 0.6, 0.5, 0.12, Hex(0xDA291C));
             Disc(cr, 0.6, 0.5, 0.08, kWhite);
         }},
        {"RO", Vertical({Hex(0x002B7F), Hex(0xFCD116), Hex(0xCE1126)})},
        {"RU", Horizontal({kWhite, Hex(0x0039A6), Hex(0xD52B1E)})},
        {"SE", Nordic(Hex(0x006AA7), Hex(0xFECC00))},
        {"TR", Turkey},
        {"UA", Horizontal({Hex(0x0057B7), Hex(0xFFD700)})},
        {"US", UnitedStates},
        {"UY", Uruguay},
        {"VE",
         [](cairo_t* cr) {
             Horizontal({Hex(0xFFCC00), Hex(0x00247D), Hex(0xCF142B)})(cr);
             for (int i = 0; i < 8; ++i) {
                 // Eight dots from 207 to 333 degrees in steps of 18. Since y grows downward these
                 // angles lie above the centre at y = 0.72, so the dots form an arch within the
                 // middle stripe.
                 const double a = kPi * (1.15 + 0.7 * i / 7.0);
                 Disc(cr, 0.75 + 0.26 * std::cos(a), 0.72 + 0.26 * std::sin(a), 0.025, kWhite);
             }
         }},
    };
    return kFlags;
}

// Maps the unit rectangle onto the picture less a margin of 2 on each side. The scales for x and y
// are separate, so discs stay round only if the inner box is 3:2: a 94 x 64 picture leaves 90 x 60
// and scales both by 60.
void PaintFlag(cairo_t* cr, double w, double h, const FlagPainter& paint) {
    constexpr double kInset = 2;
    cairo_save(cr);
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, 4);
    cairo_clip(cr);
    cairo_translate(cr, kInset, kInset);
    cairo_scale(cr, (w - 2 * kInset) / 1.5, h - 2 * kInset);
    paint(cr);
    // Drops the scale and the clip before the edge is drawn, so its width of 1.2 is in picture
    // units and its outer half, 0.6, falls in the margin uncut.
    cairo_restore(cr);
    // A light sheen and a thin edge, so white flags stand out on light panels.
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, (h - 2 * kInset) * 0.45, 4);
    SetColor(cr, Hex(0xFFFFFF, 0.08));
    cairo_fill(cr);
    RoundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, 4);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

}  // namespace

// Returns the names that AddFlagArt registers, in the same order, as both walk the same table.
std::vector<std::string> FlagCodes() {
    std::vector<std::string> codes;
    for (const auto& [code, paint] : Flags()) {
        codes.push_back(code);
    }
    return codes;
}

void AddFlagArt(AtlasBuilder& atlas) {
    for (const auto& [code, paint] : Flags()) {
        // The callback holds a reference to the painter in the static table, so it stays usable
        // even if the atlas runs it after this function has returned.
        atlas.Add(code, kFlagWidth, kFlagHeight,
                  [&paint](cairo_t* cr, double w, double h) { PaintFlag(cr, w, h, paint); });
    }
}

}  // namespace zumbra::artgen
