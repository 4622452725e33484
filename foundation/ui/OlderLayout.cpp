/*
 * Measures scene elements and sets their scale, position, canvas size or label text, one step per
 * call. Steps that scale to a wanted size go through Factor, which divides that size by what
 * DrawnSize measures; ToWidthAndHeight and Uniform hand the result to SetScale, while ToSize
 * writes its single axis itself. A step that can't be done logs an error, returns false and leaves
 * the element as it was.
 */
#include "foundation/ui/OlderLayout.h"

#include <cmath>
#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Marrowgate::UI {

namespace {

// Rejects NaN, infinities and values too close to 0 to divide by; negative values pass.
bool Usable(float value) {
    return std::isfinite(value) && std::abs(value) > 1e-6F;
}

std::string NameOf(const engine::GameObject* element) {
    return element == nullptr ? std::string("<missing>") : element->Name();
}

}  // namespace

// On mobile, x is the drawn height-to-width ratio times the screen's width-to-height ratio: 5 x 10
// drawn on 1080 x 2160 gives 1. Otherwise only the drawn area counts: 10 x 10 gives 100 / 68.75,
// about 1.45.
std::optional<engine::Vector3> OlderFitScale(bool mobile, engine::Vector2 drawn,
                                             engine::Vector2 screen) {
    const float x = mobile ? (drawn.y * screen.x) / (drawn.x * screen.y)
                           : 100.0F / (drawn.x * drawn.y * 0.0625F * 11.0F);
    // Tested after the division, since a zero divisor gives a float infinity or NaN that is
    // dropped here. A screen width of 0 needs no test of its own: it makes x 0, which isn't
    // usable.
    if (!Usable(drawn.x) || !Usable(drawn.y) || (mobile && !Usable(screen.y)) || !Usable(x)) {
        return std::nullopt;
    }
    return engine::Vector3{x, olderFitY, 0.0F};
}

engine::Vector2 DrawnSize(const engine::GameObject* element) {
    if (element == nullptr) {
        return {};
    }
    // A sprite's bounds win over a rect when an element has both; CentreOf keeps the same
    // preference.
    if (const auto* renderer = element->GetComponent<engine::SpriteRenderer>()) {
        const engine::Rect bounds = renderer->Bounds();
        return {bounds.width, bounds.height};
    }
    if (const auto* rect = element->GetComponent<engine::ui::RectTransform>()) {
        const engine::Vector2 size = rect->DrawnSize();
        // Absolute values keep a mirrored rect from turning the sign of the factor worked out from
        // its size.
        return {std::abs(size.x), std::abs(size.y)};
    }
    return {};
}

engine::Vector3 CentreOf(const engine::GameObject* element) {
    if (element == nullptr) {
        return {};
    }
    if (const auto* rect = element->GetComponent<engine::ui::RectTransform>();
        rect != nullptr && element->GetComponent<engine::SpriteRenderer>() == nullptr) {
        return rect->WorldCenter();
    }
    return element->Transform().Position();
}

bool OlderLayout::Present(const engine::GameObject* element, std::string_view what) {
    if (element != nullptr) {
        return true;
    }
    log_->Error("Layout: no element for " + std::string(what));
    return false;
}

// Writes `factor` only on success. Drawn 4 wide with 8 wanted gives 2, which callers store as the
// new local scale, not multiplied by the old one.
bool OlderLayout::Factor(const engine::GameObject* element, Axis axis, float wanted,
                         float& factor) {
    if (!Present(element, "a size step")) {
        return false;
    }
    const engine::Vector2 drawn = DrawnSize(element);
    const float size = axis == Axis::X ? drawn.x : drawn.y;
    const float candidate = wanted / size;
    if (!Usable(size) || !std::isfinite(candidate)) {
        log_->Error("Layout: \"" + NameOf(element) +
                    "\" has no drawn size to scale from; its scale stays");
        return false;
    }
    factor = candidate;
    return true;
}

bool OlderLayout::ToSize(engine::GameObject* element, Axis axis, float wanted) {
    float factor = 0.0F;
    if (!Factor(element, axis, wanted, factor)) {
        return false;
    }
    engine::Vector3 scale = element->Transform().LocalScale();
    (axis == Axis::X ? scale.x : scale.y) = factor;
    // The other axis keeps its scale, but z becomes 0, as in SetScale.
    scale.z = 0.0F;
    element->Transform().SetLocalScale(scale);
    return true;
}

// Both factors are worked out before anything is written, so a failure on either axis can't leave
// the element half scaled.
bool OlderLayout::ToWidthAndHeight(engine::GameObject* element, float width, float height) {
    float x = 0.0F;
    float y = 0.0F;
    if (!Factor(element, Axis::X, width, x) || !Factor(element, Axis::Y, height, y)) {
        return false;
    }
    return SetScale(element, x, y);
}

// One axis is measured and its factor goes to both, which keeps the proportions; if Factor fails,
// SetScale isn't reached.
bool OlderLayout::Uniform(engine::GameObject* element, Axis axis, float wanted) {
    float factor = 0.0F;
    return Factor(element, axis, wanted, factor) && SetScale(element, factor, factor);
}

bool OlderLayout::SetScale(engine::GameObject* element, float x, float y) {
    if (!Present(element, "a scale step")) {
        return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        log_->Error("Layout: \"" + NameOf(element) + "\" would get no finite scale; it stays");
        return false;
    }
    element->Transform().SetLocalScale({x, y, 0.0F});
    return true;
}

// Sets z to 0 whatever depth the element had before.
bool OlderLayout::Place(engine::GameObject* element, float x, float y) {
    if (!Present(element, "a placement step")) {
        return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        log_->Error("Layout: \"" + NameOf(element) + "\" would get no finite place; it stays");
        return false;
    }
    element->Transform().SetPosition({x, y, 0.0F});
    return true;
}

// Changes the rect's size delta and leaves the scale alone, so an element without a RectTransform
// is refused.
bool OlderLayout::CanvasSize(engine::GameObject* element, float width, float height) {
    if (!Present(element, "a canvas size step")) {
        return false;
    }
    auto* rect = element->GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !std::isfinite(width) || !std::isfinite(height)) {
        log_->Error("Layout: \"" + NameOf(element) + "\" takes no canvas size");
        return false;
    }
    rect->SetSizeDelta({width, height});
    return true;
}

bool OlderLayout::Text(engine::GameObject* element, std::string text) {
    if (!Present(element, "a text step")) {
        return false;
    }
    auto* label = element->GetComponentInChildren<engine::ui::Label>(true);
    if (label == nullptr) {
        log_->Error("Layout: \"" + NameOf(element) + "\" has no label");
        return false;
    }
    label->SetText(std::move(text));
    return true;
}

}  // namespace Marrowgate::UI
