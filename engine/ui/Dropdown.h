#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class PaintContext;

// A simple drop-down list: it shows the chosen option through its caption label (the child named
// "Label" unless set) and caption image; a tap opens the options as rows below it, one row the
// height of the control; a tap on a row chooses it and closes the list, a tap anywhere else only
// closes it.
class Dropdown : public Cloneable<Dropdown, Selectable> {
public:
    struct Option {
        std::string text;
        const Sprite* image = nullptr;
    };

    [[nodiscard]] const std::vector<Option>& Options() const { return options_; }
    void AddOptions(const std::vector<Option>& options);
    void ClearOptions();
    // -1 while there are no options.
    [[nodiscard]] int Value() const { return value_; }
    // Clamped to the options; runs the value-changed listeners when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    [[nodiscard]] UiEvent<int>& OnValueChanged() { return onValueChanged_; }

    [[nodiscard]] bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();

    [[nodiscard]] Label* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Label* label) { caption_ = label; }
    void SetCaptionImage(Image* image) { captionImage_ = image; }

    // Input routing: which row lies under an engine screen point.
    [[nodiscard]] std::optional<int> RowAt(Vector2 screen) const;
    // Drawn at the end of its canvas, above everything in it.
    void PaintList(PaintContext& context);

    void RemapReferences(const CopyMap& map) override;

protected:
    void Wake() override;
    void BecameInactive() override;
    void OnClick(Vector2 screen) override;

private:
    void Change(int value, bool notify);

    std::vector<Option> options_;
    int value_ = -1;
    Handle<Label> caption_;
    Handle<Image> captionImage_;
    UiEvent<int> onValueChanged_;
    bool expanded_ = false;
};

}  // namespace engine::ui
