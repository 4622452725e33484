/*
 * Builds each icon from cairo paths on a 100 by 100 grid and leaves its place and size to the
 * transform. DrawIcon saves the context, moves and scales it, drops any leftover path and calls
 * Draw, whose switch paints the chosen icon, partly through helpers such as Person and Clock.
 * Painting goes mainly through Fill and Stroke, which use up the current path, so the next shape
 * starts from an empty one. Later shapes cover earlier ones, so the order of the calls matters.
 */
#include "assets/artgen/Icon.h"

#include <cmath>
#include <numbers>

namespace zumbra::artgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;
constexpr double kLine = 8;

// The width is in grid units, because cairo applies the current transform when it strokes: the
// default 8 comes out as 6.72 in an icon of size 84. The path is gone afterwards, so a shape that
// needs both a fill and an outline is filled first with cairo_fill_preserve.
void Stroke(cairo_t* cr, Rgba c, double width = kLine) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, Rgba c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

// At scale 1 the head spans cy - 31 to cy - 5 and the body cy - 2 to cy + 30. The two never
// overlap, so a translucent ink gives an even tone. With scale 1.2 at (50, 50) the figure runs
// from y = 12.8 to 86.
void Person(cairo_t* cr, double cx, double cy, double scale, Rgba ink) {
    cairo_arc(cr, cx, cy - 18 * scale, 13 * scale, 0, kTau);
    Fill(cr, ink);
    cairo_move_to(cr, cx - 26 * scale, cy + 30 * scale);
    cairo_curve_to(cr, cx - 26 * scale, cy + 2 * scale, cx - 14 * scale, cy - 2 * scale, cx,
                   cy - 2 * scale);
    cairo_curve_to(cr, cx + 14 * scale, cy - 2 * scale, cx + 26 * scale, cy + 2 * scale,
                   cx + 26 * scale, cy + 30 * scale);
    cairo_close_path(cr);
    Fill(cr, ink);
}

void Speaker(cairo_t* cr, Rgba ink) {
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 80);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    Fill(cr, ink);
}

// The hands grow with r but the line widths do not, so a smaller clock looks heavier. With r = 36
// one hand goes 21.6 up and the other 16.2 right and 7.2 down.
void Clock(cairo_t* cr, double cx, double cy, double r, Rgba ink, Rgba accent) {
    cairo_arc(cr, cx, cy, r, 0, kTau);
    Stroke(cr, ink);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    Stroke(cr, accent, 7);
}

void Trophy(cairo_t* cr, Rgba ink, Rgba accent) {
    cairo_move_to(cr, 28, 16);
    cairo_line_to(cr, 72, 16);
    cairo_curve_to(cr, 72, 48, 62, 60, 50, 60);
    cairo_curve_to(cr, 38, 60, 28, 48, 28, 16);
    cairo_close_path(cr);
    SetColor(cr, accent);
    // Keeps the cup's path alive for the outline, which then covers the edge of the fill.
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 5);
    // Angles grow clockwise on screen because y points down, so this range is the left half of the
    // circle and the next arc is a right half.
    cairo_arc(cr, 24, 30, 10, kPi / 2, 3 * kPi / 2);
    // Without a new subpath, cairo_arc would draw a straight line from the end of the left handle
    // to the start of the right one, across the cup.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 76, 30, 10, -kPi / 2, kPi / 2);
    Stroke(cr, ink, 5);
    cairo_rectangle(cr, 45, 60, 10, 14);
    Fill(cr, ink);
    RoundedRect(cr, 30, 74, 40, 12, 3);
    Fill(cr, ink);
}

void ArrowLeft(cairo_t* cr, Rgba ink) {
    cairo_move_to(cr, 80, 50);
    cairo_line_to(cr, 24, 50);
    cairo_move_to(cr, 46, 26);
    cairo_line_to(cr, 22, 50);
    cairo_line_to(cr, 46, 74);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, ink, 12);
}

// The rectangle is centred on the origin, so the card turns about its own middle, which lands on
// (x, y). The angle is in radians, clockwise when positive. The restore keeps one card's transform
// from shifting the next.
void SmallCard(cairo_t* cr, double x, double y, double angle, Rgba ink, Rgba fill) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -15, -22, 30, 44, 5);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 5);
    cairo_restore(cr);
}

// Expects an empty path and a context saved by the caller, since it changes caps, joins, colour
// and line width without putting them back. The switch covers every Icon value and has no default,
// so compilers can warn when a new one lacks a case; such a value would draw nothing.
void Draw(cairo_t* cr, Icon icon, Rgba ink, Rgba accent) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
        case Icon::SinglePlayer:
            Person(cr, 50, 50, 1.2, ink);
            break;
        case Icon::Multiplayer:
            Person(cr, 36, 50, 0.95, WithAlpha(ink, 0.55));
            Person(cr, 62, 56, 1.05, ink);
            break;
        case Icon::Options: {
            for (int i = 0; i < 8; ++i) {
                const double a = kTau * i / 8;
                // The restore undoes the transform but not the path, so the eight teeth, each
                // turned 45 degrees further, pile up in one path for a single fill.
                cairo_save(cr);
                cairo_translate(cr, 50, 50);
                cairo_rotate(cr, a);
                cairo_rectangle(cr, -7, -40, 14, 16);
                cairo_restore(cr);
            }
            Fill(cr, ink);
            cairo_arc(cr, 50, 50, 28, 0, kTau);
            // The inner circle runs the opposite way, so cairo's default winding rule leaves a
            // hole of radius 12. The teeth reach inwards to 24 units from the centre, under the
            // ring's outer radius of 28, so no seam shows.
            cairo_arc_negative(cr, 50, 50, 12, kTau, 0);
            Fill(cr, ink);
            break;
        }
        case Icon::Statistics:
            // The bars share the base y = 82 (52 + 30, 30 + 52, 16 + 66), so a change of height
            // must move the top by the same amount.
            cairo_rectangle(cr, 18, 52, 16, 30);
            cairo_rectangle(cr, 42, 30, 16, 52);
            Fill(cr, ink);
            cairo_rectangle(cr, 66, 16, 16, 66);
            Fill(cr, accent);
            cairo_move_to(cr, 12, 88);
            cairo_line_to(cr, 88, 88);
            Stroke(cr, ink, 5);
            break;
        case Icon::Rules:
            cairo_move_to(cr, 50, 28);
            cairo_curve_to(cr, 38, 20, 22, 20, 12, 24);
            cairo_line_to(cr, 12, 80);
            cairo_curve_to(cr, 22, 76, 38, 76, 50, 84);
            cairo_curve_to(cr, 62, 76, 78, 76, 88, 80);
            cairo_line_to(cr, 88, 24);
            cairo_curve_to(cr, 78, 20, 62, 20, 50, 28);
            cairo_close_path(cr);
            Stroke(cr, ink, 6);
            cairo_move_to(cr, 50, 30);
            cairo_line_to(cr, 50, 80);
            Stroke(cr, ink, 5);
            for (int i = 0; i < 3; ++i) {
                // The rows lie at y = 38, 50 and 62. Each move_to opens a new subpath, so one
                // stroke after the loop paints the six separate lines.
                cairo_move_to(cr, 22, 38 + i * 12);
                cairo_line_to(cr, 40, 38 + i * 12);
                cairo_move_to(cr, 60, 38 + i * 12);
                cairo_line_to(cr, 78, 38 + i * 12);
            }
            Stroke(cr, accent, 4);
            break;
        case Icon::SoundOn:
            Speaker(cr, ink);
            // Both arcs span 45 degrees either side of the rightward direction, centred on the
            // middle of the speaker's right edge.
            cairo_arc(cr, 50, 50, 16, -kPi / 4, kPi / 4);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 50, 50, 30, -kPi / 4, kPi / 4);
            Stroke(cr, accent, 7);
            break;
        case Icon::SoundOff:
            Speaker(cr, ink);
            cairo_move_to(cr, 62, 36);
            cairo_line_to(cr, 86, 64);
            cairo_move_to(cr, 86, 36);
            cairo_line_to(cr, 62, 64);
            // The red is fixed, so this cross ignores the accent passed in.
            Stroke(cr, Hex(0xD9534F), 8);
            break;
        case Icon::DarkMode:
            // Crescent: a disc with an offset disc cut away.
            cairo_push_group(cr);
            cairo_arc(cr, 48, 52, 34, 0, kTau);
            Fill(cr, ink);
            // CLEAR erases whatever lies under the second disc. Inside the group that is only the
            // ink disc; drawn straight onto the target it would cut through the background as
            // well.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, 66, 38, 28, 0, kTau);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            // Turns the finished layer into the source, which the paint then lays over the target
            // with the cut-away part left transparent.
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            StarPath(cr, 74, 66, 10, 4.5);
            Fill(cr, accent);
            break;
        case Icon::LightMode:
            cairo_arc(cr, 50, 50, 18, 0, kTau);
            Fill(cr, accent);
            for (int i = 0; i < 8; ++i) {
                const double a = kTau * i / 8;
                // Rays run from 28 to 40 units out. The round caps of the 7-wide line add 3.5 at
                // each end, which leaves a gap of 6.5 to the disc of radius 18.
                cairo_move_to(cr, 50 + 28 * std::cos(a), 50 + 28 * std::sin(a));
                cairo_line_to(cr, 50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
            }
            Stroke(cr, ink, 7);
            break;
        case Icon::Share:
            cairo_move_to(cr, 30, 50);
            cairo_line_to(cr, 70, 26);
            cairo_move_to(cr, 30, 50);
            cairo_line_to(cr, 70, 74);
            // The links are painted before the dots, so the dots cover their ends.
            Stroke(cr, ink, 6);
            cairo_arc(cr, 28, 50, 12, 0, kTau);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 72, 24, 12, 0, kTau);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 72, 76, 12, 0, kTau);
            Fill(cr, accent);
            break;
        case Icon::Rate:
            StarPath(cr, 50, 52, 40, 17);
            SetColor(cr, accent);
            cairo_fill_preserve(cr);
            Stroke(cr, ink, 5);
            break;
        case Icon::Mail:
            RoundedRect(cr, 12, 24, 76, 52, 6);
            Stroke(cr, ink, 7);
            cairo_move_to(cr, 16, 30);
            cairo_line_to(cr, 50, 56);
            cairo_line_to(cr, 84, 30);
            Stroke(cr, accent, 6);
            break;
        case Icon::Video:
            RoundedRect(cr, 10, 20, 80, 60, 14);
            Fill(cr, ink);
            cairo_move_to(cr, 42, 36);
            cairo_line_to(cr, 64, 50);
            cairo_line_to(cr, 42, 64);
            cairo_close_path(cr);
            Fill(cr, accent);
            break;
        case Icon::Back:
            ArrowLeft(cr, ink);
            break;
        case Icon::Close:
            cairo_move_to(cr, 24, 24);
            cairo_line_to(cr, 76, 76);
            cairo_move_to(cr, 76, 24);
            cairo_line_to(cr, 24, 76);
            Stroke(cr, ink, 12);
            break;
        case Icon::Reset:
            // Sweeps from -63 to 261 degrees, which leaves a gap of 36 degrees at the top. The
            // triangle below sits over the arc's start, near (64, 25).
            cairo_arc(cr, 50, 52, 30, -kPi * 0.35, kPi * 1.45);
            Stroke(cr, ink, 9);
            cairo_move_to(cr, 62, 8);
            cairo_line_to(cr, 80, 28);
            cairo_line_to(cr, 54, 34);
            cairo_close_path(cr);
            Fill(cr, ink);
            break;
        case Icon::Leaderboard:
            // The three steps share the base y = 86 and stand 2 units apart.
            cairo_rectangle(cr, 38, 30, 24, 56);
            Fill(cr, accent);
            cairo_rectangle(cr, 12, 50, 24, 36);
            cairo_rectangle(cr, 64, 60, 24, 26);
            Fill(cr, ink);
            StarPath(cr, 50, 16, 10, 4.5);
            Fill(cr, accent);
            break;
        case Icon::Search:
            cairo_arc(cr, 42, 42, 24, 0, kTau);
            Stroke(cr, ink, 9);
            // The handle starts about 25.5 units from the lens centre, within the ring's stroke
            // (19.5 to 28.5), so the two join without a gap.
            cairo_move_to(cr, 60, 60);
            cairo_line_to(cr, 84, 84);
            Stroke(cr, accent, 12);
            break;
        case Icon::Random:
            RoundedRect(cr, 16, 16, 68, 68, 14);
            Stroke(cr, ink, 7);
            for (const auto& [px, py] :
                 {std::pair{34.0, 34.0}, std::pair{66.0, 34.0}, std::pair{50.0, 50.0},
                  std::pair{34.0, 66.0}, std::pair{66.0, 66.0}}) {
                // Keeps the pips apart; otherwise a line would tie each to the one before and the
                // fill would spill between them.
                cairo_new_sub_path(cr);
                cairo_arc(cr, px, py, 6, 0, kTau);
            }
            Fill(cr, accent);
            break;
        case Icon::Invite:
            Person(cr, 40, 52, 1.0, ink);
            cairo_move_to(cr, 76, 22);
            cairo_line_to(cr, 76, 50);
            cairo_move_to(cr, 62, 36);
            cairo_line_to(cr, 90, 36);
            Stroke(cr, accent, 8);
            break;
        case Icon::Account:
            cairo_arc(cr, 50, 50, 40, 0, kTau);
            Stroke(cr, ink, 6);
            cairo_save(cr);
            // The clip radius is the ring's 40 less half its width of 6, so the figure ends at the
            // ring's inner edge. The lower corners of the body, about 44 units out, are cut off. A
            // clip can only be narrowed, so the restore is what lifts it.
            cairo_arc(cr, 50, 50, 37, 0, kTau);
            cairo_clip(cr);
            Person(cr, 50, 56, 1.0, accent);
            cairo_restore(cr);
            break;
        case Icon::Games:
            // The right card is painted second and overlaps the left, half-strength one.
            SmallCard(cr, 38, 52, -0.3, ink, WithAlpha(accent, 0.5));
            SmallCard(cr, 62, 50, 0.25, ink, accent);
            break;
        case Icon::Victories:
            Trophy(cr, ink, accent);
            break;
        case Icon::Defeats:
            cairo_arc(cr, 50, 50, 36, 0, kTau);
            Stroke(cr, ink, 7);
            cairo_move_to(cr, 36, 36);
            cairo_line_to(cr, 64, 64);
            cairo_move_to(cr, 64, 36);
            cairo_line_to(cr, 36, 64);
            Stroke(cr, Hex(0xD9534F), 9);
            break;
        case Icon::Percentage:
            cairo_arc(cr, 30, 30, 12, 0, kTau);
            Stroke(cr, ink, 7);
            cairo_arc(cr, 70, 70, 12, 0, kTau);
            Stroke(cr, ink, 7);
            cairo_move_to(cr, 74, 18);
            cairo_line_to(cr, 26, 82);
            Stroke(cr, accent, 8);
            break;
        case Icon::Time:
            Clock(cr, 50, 50, 36, ink, accent);
            break;
        case Icon::TimeMin:
        case Icon::TimeMax:
            Clock(cr, 42, 54, 30, ink, accent);
            // The arrow points down for TimeMin and up for TimeMax. Both branches only build the
            // path, and the stroke after them paints it.
            if (icon == Icon::TimeMin) {
                cairo_move_to(cr, 82, 14);
                cairo_line_to(cr, 82, 44);
                cairo_move_to(cr, 72, 34);
                cairo_line_to(cr, 82, 44);
                cairo_line_to(cr, 92, 34);
            } else {
                cairo_move_to(cr, 82, 44);
                cairo_line_to(cr, 82, 14);
                cairo_move_to(cr, 72, 24);
                cairo_line_to(cr, 82, 14);
                cairo_line_to(cr, 92, 24);
            }
            Stroke(cr, accent, 6);
            break;
        case Icon::TimeAverage:
            Clock(cr, 42, 54, 30, ink, accent);
            cairo_move_to(cr, 72, 22);
            cairo_curve_to(cr, 78, 12, 84, 32, 92, 22);
            Stroke(cr, accent, 6);
            break;
        case Icon::Hourglass:
            cairo_move_to(cr, 26, 14);
            cairo_line_to(cr, 74, 14);
            cairo_line_to(cr, 54, 50);
            cairo_line_to(cr, 74, 86);
            cairo_line_to(cr, 26, 86);
            cairo_line_to(cr, 46, 50);
            cairo_close_path(cr);
            Stroke(cr, ink, 6);
            cairo_move_to(cr, 36, 80);
            cairo_line_to(cr, 64, 80);
            cairo_line_to(cr, 50, 62);
            cairo_close_path(cr);
            Fill(cr, accent);
            break;
        case Icon::Play:
            cairo_arc(cr, 50, 50, 40, 0, kTau);
            Fill(cr, accent);
            cairo_move_to(cr, 40, 30);
            cairo_line_to(cr, 70, 50);
            cairo_line_to(cr, 40, 70);
            cairo_close_path(cr);
            Fill(cr, ink);
            break;
        case Icon::SadFace:
            cairo_arc(cr, 50, 50, 40, 0, kTau);
            SetColor(cr, accent);
            cairo_fill_preserve(cr);
            Stroke(cr, ink, 5);
            cairo_arc(cr, 36, 40, 5, 0, kTau);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 64, 40, 5, 0, kTau);
            Fill(cr, ink);
            // The centre lies below the mouth and the arc passes over the top: its middle is at y
            // = 58 and its ends near 65, so the corners turn down.
            cairo_arc(cr, 50, 76, 18, -kPi * 0.8, -kPi * 0.2);
            Stroke(cr, ink, 6);
            break;
        case Icon::Arrow:
            cairo_move_to(cr, 20, 28);
            cairo_line_to(cr, 56, 28);
            cairo_line_to(cr, 56, 12);
            cairo_line_to(cr, 88, 50);
            cairo_line_to(cr, 56, 88);
            cairo_line_to(cr, 56, 72);
            cairo_line_to(cr, 20, 72);
            cairo_close_path(cr);
            SetColor(cr, accent);
            cairo_fill_preserve(cr);
            Stroke(cr, ink, 4);
            break;
    }
}

}  // namespace

// Grid point (50, 50) lands in the middle of the square: with x = y = 6 and size 84 that is (48,
// 48). The size must not be zero, because cairo_scale rejects a zero factor and puts the context
// into an error state.
void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, Rgba ink, Rgba accent) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    // The path is not part of the saved state, so a leftover from the caller would be joined to
    // the icon's first arc. For the same reason the restore does not bring the caller's path back.
    cairo_new_path(cr);
    Draw(cr, icon, ink, accent);
    cairo_restore(cr);
}

}  // namespace zumbra::artgen
