#pragma once

#include <cstddef>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "platform/video/InputEvent.h"
#include "platform/video/OnScreenKeyboard.h"

namespace engine::ui {

class PaintContext;

// A one-line text field. It shows its text through the child label named "Text" and, while the
// text is empty, the child label named "Placeholder" (found when it wakes unless set). Lengths and
// the character limit count UTF-16 units (0: no limit); text set or typed past the limit is cut
// between characters. A tap focuses it and opens the on-screen keyboard with its text, its
// keyboard type and the placeholder's text; while focused it takes typing from the input routing
// and draws a blinking caret. Editing ends on submit (Enter), cancel (Escape: the text goes back
// to what it was at focus and WasCanceled() is true), a tap elsewhere, or deactivation; the end of
// an edit runs the end-edit listeners with the text.
class InputField : public Cloneable<InputField, Selectable> {
public:
    enum class ContentType { Standard, EmailAddress, Password };

    [[nodiscard]] const std::string& Text() const { return text_; }
    // Cut to the limit; runs the value-changed listeners when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    [[nodiscard]] ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    [[nodiscard]] std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);
    [[nodiscard]] platform::KeyboardType KeyboardType() const;

    [[nodiscard]] Label* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label) { textComponent_ = label; }
    [[nodiscard]] Label* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Label* label) { placeholder_ = label; }

    [[nodiscard]] bool IsFocused() const { return focused_; }
    [[nodiscard]] bool WasCanceled() const { return wasCanceled_; }
    // Focuses the field (when interactable and active) and opens the keyboard.
    void ActivateInputField();
    // Ends the edit as a tap elsewhere does (not cancelled).
    void DeactivateInputField() { EndEdit(false); }

    [[nodiscard]] UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    [[nodiscard]] UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Input routing only.
    void HandleText(const platform::TextInputEvent& event);
    // Drawn after its children: the caret.
    void PaintCaret(PaintContext& context, float groupAlpha);

    void RemapReferences(const CopyMap& map) override;

protected:
    void Wake() override;
    void BecameInactive() override;
    void OnClick(Vector2 screen) override;

private:
    void Insert(std::string_view typed);
    void ChangeText(std::string text, bool notify);
    void EndEdit(bool cancelled);
    void RefreshLabels();
    [[nodiscard]] std::string Shown() const;
    [[nodiscard]] bool Accepts(char32_t character) const;

    std::string text_;
    std::string textAtFocus_;
    std::size_t caret_ = 0;  // byte offset into text_, on a character boundary
    ContentType contentType_ = ContentType::Standard;
    std::size_t characterLimit_ = 0;
    Handle<Label> textComponent_;
    Handle<Label> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    double focusedAt_ = 0.0;
    bool focused_ = false;
    bool wasCanceled_ = false;
};

}  // namespace engine::ui
