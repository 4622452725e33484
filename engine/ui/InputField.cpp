/*
 * Edits one line of UTF-8 text and draws its caret. Typing comes in through HandleText, and every
 * change of the text goes through ChangeText, which applies the limit, repairs the caret,
 * refreshes the labels and then notifies listeners. An edit starts in ActivateInputField, which
 * saves the text for a later cancel, and ends in EndEdit. The caret counts bytes while the limit
 * counts UTF-16 units, so the two must not be mixed.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/PaintContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Utf.h"

namespace engine::ui {
namespace {

constexpr std::string_view kMask = "*";
constexpr double kBlinkSeconds = 0.5;

// The first character of a UTF-8 sequence as a code point (malformed bytes as themselves).
char32_t Decode(std::string_view s) {
    // The string must not be empty, since its first byte is read unchecked. A lead below 0x80 is
    // ASCII and stands for itself.
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80U || s.size() < 2) {
        return lead;
    }
    const auto bits = [&](std::size_t i) { return static_cast<unsigned char>(s[i]) & 0x3FU; };
    if ((lead & 0xE0U) == 0xC0U) {
        // C3 A9 gives (3 << 6) | 0x29 = 0xE9, the letter é. The longer forms below add six bits
        // for each further byte.
        return ((lead & 0x1FU) << 6U) | bits(1);
    }
    if ((lead & 0xF0U) == 0xE0U && s.size() >= 3) {
        return ((lead & 0x0FU) << 12U) | (bits(1) << 6U) | bits(2);
    }
    if (s.size() >= 4) {
        return ((lead & 0x07U) << 18U) | (bits(1) << 12U) | (bits(2) << 6U) | bits(3);
    }
    return lead;
}

}  // namespace

void InputField::Wake() {
    // A label set before waking is kept; the search by name only fills a gap.
    if (!textComponent_) {
        if (GameObject* child = Owner().FindChild("Text")) {
            textComponent_ = child->GetComponent<Label>();
        }
    }
    if (!placeholder_) {
        if (GameObject* child = Owner().FindChild("Placeholder")) {
            placeholder_ = child->GetComponent<Label>();
        }
    }
    // Passes the starting text through the limit and into the labels just found, without telling
    // listeners.
    ChangeText(text_, false);
}

void InputField::BecameInactive() {
    Selectable::BecameInactive();
    if (focused_) {
        // Deactivation keeps what was typed; only a cancel brings the old text back.
        EndEdit(false);
    }
}

void InputField::SetText(std::string text) {
    ChangeText(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    ChangeText(std::move(text), false);
}

void InputField::ChangeText(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        text = std::string(utf::TruncateToUtf16(text, characterLimit_));
    }
    // Compared before the move below, after which the parameter's content can no longer be relied
    // on.
    const bool changed = text != text_;
    text_ = std::move(text);
    // Keeps the caret where it was, moved back onto a character boundary; unfocused fields keep
    // it at the end, where the next focus puts it anyway.
    caret_ = !focused_ || caret_ >= text_.size()
                 ? text_.size()
                 : utf::PreviousBoundary(text_, utf::NextBoundary(text_, caret_));
    // Done even when the text is the same, because Wake relies on it to fill the labels, and
    // before the listeners run so that they find the labels up to date.
    RefreshLabels();
    if (changed && notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    RefreshLabels();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    ChangeText(text_, false);
}

// A password gets the default keyboard here; hiding it is requested separately through the
// request's secure flag.
platform::KeyboardType InputField::KeyboardType() const {
    return contentType_ == ContentType::EmailAddress ? platform::KeyboardType::EmailAddress
                                                     : platform::KeyboardType::Default;
}

std::string InputField::Shown() const {
    if (contentType_ == ContentType::Password) {
        // One mask per character, not per byte: é takes two bytes but shows one star.
        return utf::Repeat(kMask, utf::CharacterCount(text_));
    }
    return text_;
}

void InputField::RefreshLabels() {
    if (Label* label = textComponent_.Get()) {
        label->SetText(Shown());
    }
    if (Label* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::OnClick(Vector2 /*screen*/) {
    ActivateInputField();
}

void InputField::ActivateInputField() {
    if (!ActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UiInput& input = GetRuntime().Get<UiInput>();
    // A second tap during an edit skips this block, so the text saved for a cancel and the caret
    // stay as they were, while the keyboard is still asked to open again.
    if (!focused_) {
        input.Focus(this);
        focused_ = true;
        wasCanceled_ = false;
        textAtFocus_ = text_;
        caret_ = text_.size();
        focusedAt_ = GetRuntime().Time().RealTime();
    }
    platform::KeyboardRequest request;
    request.text = text_;
    request.type = KeyboardType();
    request.placeholder = placeholder_ ? placeholder_->Text() : std::string();
    request.secure = contentType_ == ContentType::Password;
    GetRuntime().Get<UiDevices>().Keyboard().Open(request);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused_) {
        return;
    }
    // Cleared first, so a call that comes back here while the edit is ending returns at the check
    // above.
    focused_ = false;
    wasCanceled_ = cancelled;
    GetRuntime().Get<UiInput>().Unfocus(this);
    GetRuntime().Get<UiDevices>().Keyboard().Close();
    // Comes before the end-edit event, so that its listeners receive the restored text.
    if (cancelled) {
        ChangeText(textAtFocus_, true);
    }
    caret_ = text_.size();
    onEndEdit_.Invoke(text_);
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20U || c == 0x7FU) {
        return false;  // one line: no line breaks, no control characters
    }
    if (contentType_ != ContentType::EmailAddress) {
        return true;
    }
    constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~.@";
    // The test against 0x80 must come before the cast: U+0140 cut to eight bits would be 0x40, the
    // allowed @.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c < 0x80U && kAllowed.find(static_cast<char>(c)) != std::string_view::npos);
}

void InputField::Insert(std::string_view typed) {
    std::string accepted;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t next = utf::NextBoundary(typed, i);
        if (Accepts(Decode(typed.substr(i, next - i)))) {
            accepted += typed.substr(i, next - i);
        }
        i = next;
    }
    // Cuts the typed part before inserting it. Left to ChangeText, a full field would lose
    // characters from its end instead: with limit 5, x typed before abcde would give xabcd.
    if (characterLimit_ > 0) {
        const std::size_t used = utf::Utf16Length(text_);
        // The comparison keeps the unsigned subtraction from wrapping. With limit 10 and 8 units
        // used, room is 2, enough for one emoji of two units.
        const std::size_t room = used >= characterLimit_ ? 0 : characterLimit_ - used;
        accepted = std::string(utf::TruncateToUtf16(accepted, room));
    }
    if (accepted.empty()) {
        return;
    }
    std::string text = text_;
    text.insert(caret_, accepted);
    // Worked out apart from ChangeText, which knows nothing of the insertion and would leave the
    // caret at its old offset. The min below covers a text that came out shorter.
    const std::size_t caret = caret_ + accepted.size();
    ChangeText(std::move(text), true);
    caret_ = std::min(caret, text_.size());
}

void InputField::HandleText(const platform::TextInputEvent& event) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    using Kind = platform::TextInputEvent::Kind;
    focusedAt_ = GetRuntime().Time().RealTime();  // the caret shows at once after typing
    switch (event.kind) {
        case Kind::Text:
            Insert(event.utf8);
            break;
        case Kind::Backspace:
            if (caret_ > 0) {
                // Removes a whole character: after é the caret goes back two bytes, not one.
                const std::size_t from = utf::PreviousBoundary(text_, caret_);
                std::string text = text_;
                text.erase(from, caret_ - from);
                caret_ = from;
                ChangeText(std::move(text), true);
                caret_ = from;
            }
            break;
        case Kind::Delete:
            if (caret_ < text_.size()) {
                const std::size_t to = utf::NextBoundary(text_, caret_);
                std::string text = text_;
                text.erase(caret_, to - caret_);
                const std::size_t keep = caret_;
                ChangeText(std::move(text), true);
                caret_ = keep;
            }
            break;
        case Kind::Left:
            caret_ = utf::PreviousBoundary(text_, caret_);
            break;
        case Kind::Right:
            caret_ = utf::NextBoundary(text_, caret_);
            break;
        case Kind::Home:
            caret_ = 0;
            break;
        case Kind::End:
            caret_ = text_.size();
            break;
        case Kind::Submit:
            EndEdit(false);
            break;
        case Kind::Cancel:
            EndEdit(true);
            break;
    }
}

void InputField::PaintCaret(PaintContext& context, float groupAlpha) {
    Label* label = textComponent_.Get();
    if (!focused_ || label == nullptr || label->Rect() == nullptr) {
        return;
    }
    const double shownFor = GetRuntime().Time().RealTime() - focusedAt_;
    // Shown for the first half of each second and hidden for the rest: at 1.3 s the remainder is
    // 0.3 and it shows, at 1.7 s it is 0.7 and it does not.
    if (std::fmod(shownFor, 2.0 * kBlinkSeconds) >= kBlinkSeconds) {
        return;
    }
    const WindowQuad quad = context.QuadOf(*label->Rect());
    const Vector2 size = label->Rect()->Size();
    // Window pixels per local unit: a label 40 units high drawn 60 pixels high gives 1.5, so font
    // size 20 is measured at 30 pixels.
    const float scale = size.y > 0.0f ? quad.destination.height / size.y : 1.0f;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label->FontSize()) * scale)));
    platform::TextMeasurer& measurer = context.Measurer();
    const std::string shown = Shown();
    // Masked in the same way as the shown text, or the caret would drift away from the stars. The
    // text is cut at the byte offset first and its characters counted after.
    const std::string before =
        contentType_ == ContentType::Password
            ? utf::Repeat(kMask, utf::CharacterCount(std::string_view(text_).substr(0, caret_)))
            : text_.substr(0, caret_);
    text::Settings settings;
    settings.style = label->Style();
    settings.pixelSize = pixelSize;
    settings.alignment = label->Alignment();
    settings.wrap = false;
    // The whole text is laid out, not just the part before the caret, because a centred or
    // right-aligned line starts where its full width puts it. With the label at x 100, the line at
    // 20 and 35 pixels before the caret, x is 155.
    const text::Layout layout =
        text::LayOut(shown, settings, {quad.destination.width, quad.destination.height}, measurer);
    const float lineLeft = layout.lines.empty() ? 0.0f : layout.lines.front().origin.x;
    const float lineTop = layout.lines.empty() ? 0.0f : layout.lines.front().origin.y;
    const float x =
        quad.destination.x + lineLeft + measurer.LineWidth(before, settings.style, pixelSize);
    const float height = measurer.LineHeight(settings.style, pixelSize);
    const Color colour = label->DrawnColor(groupAlpha);
    // Two local units wide but at least one pixel: 3 pixels at scale 1.5.
    context.List().commands.emplace_back(platform::FillCommand{
        {x, quad.destination.y + lineTop, std::max(1.0f, scale * 2.0f), height}, colour});
}

void InputField::RemapReferences(const CopyMap& map) {
    // A new handle or event member needs its own line here, or it would go unmapped.
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
    onValueChanged_.RemapReferences(map);
    onEndEdit_.RemapReferences(map);
}

}  // namespace engine::ui
