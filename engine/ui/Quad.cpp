/*
 * Converts transformed corners into the centre, size, angle and flip that a sprite command needs,
 * and offers point and bounds tests on corners. The conversion keeps only edge lengths, the bottom
 * edge's direction and the winding, so it suits rectangles that were rotated, scaled or mirrored,
 * not skewed ones.
 */
#include "engine/ui/Quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Sprite.h"

namespace engine::ui {

WindowQuad QuadFromCorners(const std::array<platform::Point, 4>& c) {
    const float ax = c[3].x - c[0].x;  // along the bottom edge
    const float ay = c[3].y - c[0].y;
    const float bx = c[1].x - c[0].x;  // up the left edge
    const float by = c[1].y - c[0].y;
    const float width = std::sqrt(ax * ax + ay * ay);
    const float height = std::sqrt(bx * bx + by * by);
    // The midpoint of a diagonal stays put under rotation about the centre, so the unrotated
    // destination can be built around it.
    const float centreX = (c[0].x + c[2].x) * 0.5f;
    const float centreY = (c[0].y + c[2].y) * 0.5f;

    WindowQuad quad;
    quad.destination = {centreX - width * 0.5f, centreY - height * 0.5f, width, height};
    quad.pivot = {width * 0.5f, height * 0.5f};
    // In window space (y down) an unmirrored rectangle's "up" edge turns anticlockwise from its
    // bottom edge, which makes this cross product negative.
    const float cross = ax * by - ay * bx;
    // Corners (0,50), (0,0), (100,0), (100,50) give 100 * -50 = -5000, so no flip. Mirrored left
    // to right, the bottom edge is (-100,0) and the product is 5000.
    quad.flipX = cross > 0.0f;
    float angle = 0.0f;
    if (width > 0.0f) {
        angle = std::atan2(ay, ax);
        if (quad.flipX) {
            // A mirrored bottom edge runs backwards; reversing it yields 0 degrees for a plain
            // mirror instead of 180.
            angle = std::atan2(-ay, -ax);
        }
    } else if (height > 0.0f) {
        // Without width the bottom edge has no direction, so the left edge plus a quarter turn
        // stands in: straight up is -90 + 90 = 0.
        angle = std::atan2(by, bx) + std::numbers::pi_v<float> * 0.5f;
    }
    quad.angleDegrees = angle * 180.0f / std::numbers::pi_v<float>;
    if (std::abs(quad.angleDegrees) < 1e-3f) {
        quad.angleDegrees = 0.0f;
    }
    return quad;
}

bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % corners.size()];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    // Degenerate (squashed to a line) quads contain nothing.
    const float area = (corners[2].x - corners[0].x) * (corners[3].y - corners[1].y) -
                       (corners[3].x - corners[1].x) * (corners[2].y - corners[0].y);
    // A point inside lies on the same side of all four edges, whichever way they wind. On an edge
    // the product is 0 and sets neither flag, so the border counts as inside.
    return area != 0.0f && !(anyPositive && anyNegative);
}

platform::Rect Bounds(const std::array<platform::Point, 4>& corners) {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const platform::Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

platform::SpriteCommand SpriteOver(const Sprite& sprite, const WindowQuad& quad,
                                   platform::Colour tint, bool mirrored) {
    platform::SpriteCommand command;
    command.atlas = sprite.atlas;
    command.source = sprite.rect;
    command.destination = quad.destination;
    command.pivot = quad.pivot;
    command.angleDegrees = quad.angleDegrees;
    // Two flips cancel out, so the sprite is mirrored only when exactly one of them is set.
    command.flipX = quad.flipX != mirrored;
    command.tint = tint;
    return command;
}

}  // namespace engine::ui
