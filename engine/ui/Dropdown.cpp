/*
 * Keeps a list of options with one chosen index, mirrors the choice in the caption, and opens the
 * list as rows below the control. Value changes from the setters go through Change(), which
 * clamps, updates the caption and then notifies. Show() and Hide() keep the expanded flag and
 * UiInput's record of the open list in step. RowAt() and PaintList() use the same row geometry, so
 * a change to one must be made in the other.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PaintContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {
namespace {

constexpr Color kRow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kChosenRow{0.85f, 0.9f, 1.0f, 1.0f};
constexpr Color kRowText{0.1f, 0.1f, 0.1f, 1.0f};

}  // namespace

void Dropdown::Wake() {
    // A caption that is already set wins over the child lookup.
    if (!caption_) {
        if (GameObject* child = Owner().FindChild("Label")) {
            caption_ = child->GetComponent<Label>();
        }
    }
    RefreshShownValue();
}

void Dropdown::BecameInactive() {
    Selectable::BecameInactive();
    // Otherwise UiInput would keep an inactive control as its open list.
    Hide();
}

void Dropdown::AddOptions(const std::vector<Option>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The first options added to an empty list select row 0, without running the listeners.
    if (value_ < 0 && !options_.empty()) {
        value_ = 0;
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Also silent: listeners are not told that the choice is gone.
    value_ = -1;
    Hide();
    RefreshShownValue();
}

void Dropdown::Change(int value, bool notify) {
    if (options_.empty()) {
        return;
    }
    // With three options, 7 becomes 2 and -1 becomes 0, so a setter cannot clear the choice.
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    // Runs last, so a listener that reads Value() or the caption finds the new choice.
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Dropdown::SetValue(int value) {
    Change(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Change(value, false);
}

void Dropdown::RefreshShownValue() {
    // Null when nothing is chosen, which blanks both the caption text and the image.
    const Option* chosen = value_ >= 0 && static_cast<std::size_t>(value_) < options_.size()
                               ? &options_[static_cast<std::size_t>(value_)]
                               : nullptr;
    if (Label* caption = caption_.Get()) {
        caption->SetText(chosen == nullptr ? std::string() : chosen->text);
    }
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(chosen == nullptr ? nullptr : chosen->image);
    }
}

void Dropdown::Show() {
    if (expanded_ || options_.empty() || !ActiveAndEnabled()) {
        return;
    }
    expanded_ = true;
    GetRuntime().Get<UiInput>().SetExpanded(this);
}

void Dropdown::Hide() {
    // Returning early matters: a closed dropdown must not clear UiInput's record of another one
    // that is open.
    if (!expanded_) {
        return;
    }
    expanded_ = false;
    GetRuntime().Get<UiInput>().SetExpanded(nullptr);
}

void Dropdown::OnClick(Vector2 /*screen*/) {
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

std::optional<int> Dropdown::RowAt(Vector2 screen) const {
    const auto* rect = Owner().GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(Owner());
    if (!expanded_ || rect == nullptr || canvas == nullptr) {
        return std::nullopt;
    }
    // The hit is tested in the control's own space, so its scale and position need no separate
    // handling.
    const Vector3 local = Owner().Transform().InverseTransformPoint(canvas->FromScreen(screen));
    const engine::Rect area = rect->LocalRect();
    // Points at or above the control's bottom edge belong to the control, not to a row. The height
    // check also guards the division below.
    if (area.height <= 0.0f || local.x < area.x || local.x >= area.x + area.width ||
        local.y >= area.y) {
        return std::nullopt;
    }
    // With the bottom edge at -20 and a height of 40, a point at -70 gives 50 / 40 = 1.25, so row
    // 1.
    const int row = static_cast<int>((area.y - local.y) / area.height);
    if (row < 0 || static_cast<std::size_t>(row) >= options_.size()) {
        return std::nullopt;
    }
    return row;
}

void Dropdown::PaintList(PaintContext& context) {
    const auto* rect = Owner().GetComponent<RectTransform>();
    if (!expanded_ || rect == nullptr) {
        return;
    }
    const engine::Rect area = rect->LocalRect();
    const int fontSize = caption_ ? caption_->FontSize() : 14;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // Local y grows upwards, so row i starts i + 1 heights below the control's bottom edge:
        // with that edge at -20 and height 40, row 1 spans -100 to -60.
        const engine::Rect row{area.x, area.y - area.height * static_cast<float>(i + 1), area.width,
                               area.height};
        const platform::Rect window = Bounds(context.WindowCorners(*rect, row));
        context.List().commands.emplace_back(
            platform::FillCommand{window, static_cast<int>(i) == value_ ? kChosenRow : kRow});
        // Window pixels per local unit: a row 40 high drawn 60 pixels high gives 1.5, turning font
        // size 14 into 21 and the inset into 12 pixels.
        const float scale = area.height > 0.0f ? window.height / area.height : 1.0f;
        text::Settings settings;
        settings.pixelSize = std::max(1, static_cast<int>(static_cast<float>(fontSize) * scale));
        settings.alignment = platform::TextAlignment::MiddleLeft;
        settings.wrap = false;
        const float inset = 8.0f * scale;
        // The inset is taken off both sides of the width; line origins are relative to the inset
        // box, so it is added back when each line is placed.
        const text::Layout layout =
            text::LayOut(options_[i].text, settings, {window.width - 2.0f * inset, window.height},
                         context.Measurer());
        for (const text::Line& line : layout.lines) {
            context.List().commands.emplace_back(
                platform::TextCommand{line.utf8,
                                      {window.x + inset + line.origin.x, window.y + line.origin.y},
                                      settings.style,
                                      layout.pixelSize,
                                      kRowText});
        }
    }
}

// Handles and listeners go through the map so that a copied dropdown refers to its own copied
// caption parts.
void Dropdown::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    caption_ = map.Remap(caption_);
    captionImage_ = map.Remap(captionImage_);
    onValueChanged_.RemapReferences(map);
}

}  // namespace engine::ui
