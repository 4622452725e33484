/*
 * Types into an input field through simulated taps and text events, and checks its text, its
 * labels, its notifications and the on-screen keyboard. The fixture builds a field with a text and
 * a placeholder label, installs a recording keyboard, and collects the two kinds of notification
 * in vectors. A test normally taps the field to focus it, sends text or keys, and compares the
 * results; the focus has to come first, since typing goes to the focused field.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDevices.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using platform::TextInputEvent;
using uitest::UiTestScene;

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        keyboard_ = std::make_shared<RecordingKeyboard>();
        scene_.Runtime().Get<UiDevices>().SetKeyboard(keyboard_);
        GameObject& object = scene_.Element("Email", {270, 600}, {400, 60});
        UiTestScene::Panel(object);
        // The field is never handed its two labels, so it has to find them among its children;
        // they are in place before it is added.
        text_ = &UiTestScene::Element(object, "Text", {200, 30}, {380, 50}).AddComponent<Label>();
        placeholder_ = &UiTestScene::Element(object, "Placeholder", {200, 30}, {380, 50})
                            .AddComponent<Label>("Enter e-mail");
        field_ = &object.AddComponent<InputField>();
        field_->OnValueChanged().AddListener(
            [this](const std::string& v) { changes_.push_back(v); });
        field_->OnEndEdit().AddListener([this](const std::string& v) { ends_.push_back(v); });
        // A second tap target, used to take the focus away from the field.
        scene_.Element("Elsewhere", {270, 100}, {200, 60}).AddComponent<Image>();
    }

    // Sends a key without text and runs one frame, so the field has handled it when this returns.
    void Key(TextInputEvent::Kind kind) {
        scene_.Runtime().Input().Push(TextInputEvent{kind, {}});
        scene_.Test().Step();
    }

    // Outlive the scene: a focused field ends its edit as the scene goes.
    std::vector<std::string> changes_;
    std::vector<std::string> ends_;
    UiTestScene scene_;
    std::shared_ptr<RecordingKeyboard> keyboard_;
    Label* text_ = nullptr;
    Label* placeholder_ = nullptr;
    InputField* field_ = nullptr;
};

TEST_F(InputFieldTest, ATapFocusesAndOpensTheKeyboardWithTextTypeAndPlaceholder) {
    field_->SetContentType(InputField::ContentType::EmailAddress);
    // Sets the starting text without adding an entry to changes_.
    field_->SetTextWithoutNotify("ana@");
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    EXPECT_TRUE(field_->IsFocused());
    ASSERT_EQ(keyboard_->Requests().size(), 1U);
    EXPECT_EQ(keyboard_->Requests()[0].text, "ana@");
    EXPECT_EQ(keyboard_->Requests()[0].type, platform::KeyboardType::EmailAddress);
    EXPECT_EQ(keyboard_->Requests()[0].placeholder, "Enter e-mail");
    EXPECT_TRUE(keyboard_->IsOpen());
}

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndReportsEachChange) {
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    ASSERT_TRUE(scene_.Test().TypeText("ab"));
    ASSERT_TRUE(scene_.Test().TypeText("ç"));
    // Moves the caret from the end to between b and ç, so Backspace takes the b. The ç is two
    // bytes in UTF-8, so the caret has to move by whole characters.
    Key(TextInputEvent::Kind::Left);
    Key(TextInputEvent::Kind::Backspace);
    EXPECT_EQ(field_->Text(), "aç");
    EXPECT_EQ(text_->Text(), "aç");
    EXPECT_FALSE(placeholder_->Enabled());
    // One entry per edit that altered the text: "ab" arrives as a single change, and moving the
    // caret reports nothing.
    EXPECT_EQ(changes_, (std::vector<std::string>{"ab", "abç", "aç"}));
    Key(TextInputEvent::Kind::Submit);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_FALSE(field_->WasCanceled());
    EXPECT_EQ(ends_, (std::vector<std::string>{"aç"}));
    EXPECT_FALSE(keyboard_->IsOpen());
}

TEST_F(InputFieldTest, CancelRestoresTheTextAndSetsTheCancelledFlag) {
    field_->SetText("kept");
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    ASSERT_TRUE(scene_.Test().TypeText("x"));
    Key(TextInputEvent::Kind::Cancel);
    EXPECT_TRUE(field_->WasCanceled());
    EXPECT_EQ(field_->Text(), "kept");
    // The end of the edit is reported on a cancel too, with the restored text rather than the
    // typed one.
    EXPECT_EQ(ends_, (std::vector<std::string>{"kept"}));
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEdit) {
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    ASSERT_TRUE(scene_.Test().Tap("Elsewhere"));
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_FALSE(field_->WasCanceled());
    EXPECT_EQ(ends_.size(), 1U);
}

// The limit counts UTF-16 units and 0 means none. text is what the field stores, shown what its
// label displays; they differ only for the password.
struct LimitCase {
    const char* name;
    InputField::ContentType type;
    std::size_t limit;
    const char* typed;
    const char* text;
    const char* shown;
};

// InputFieldTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InputFieldLimits : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimits, CountsUtf16UnitsFiltersAndMasks) {
    const LimitCase& c = GetParam();
    field_->SetContentType(c.type);
    field_->SetCharacterLimit(c.limit);
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    ASSERT_TRUE(scene_.Test().TypeText(c.typed));
    EXPECT_EQ(field_->Text(), c.text);
    EXPECT_EQ(text_->Text(), c.shown);
}

// The password has six characters in seven bytes, so its mask shows six stars. The last argument
// turns each case's name into the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldLimits,
    ::testing::Values(LimitCase{"Unlimited", InputField::ContentType::Standard, 0, "Zumbra Royal",
                                "Zumbra Royal", "Zumbra Royal"},
                      LimitCase{"CutAtLimit", InputField::ContentType::Standard, 4, "abcdef",
                                "abcd", "abcd"},
                      // The emoji needs two units and only one is left: it is not typed.
                      LimitCase{"PairNotSplit", InputField::ContentType::Standard, 3,
                                "ab\xF0\x9F\x98\x80", "ab", "ab"},
                      LimitCase{"PairFits", InputField::ContentType::Standard, 4,
                                "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
                      LimitCase{"EmailDropsSpaces", InputField::ContentType::EmailAddress, 0,
                                "a b@c.d", "ab@c.d", "ab@c.d"},
                      LimitCase{"PasswordMasked", InputField::ContentType::Password, 0,
                                "s3cr\xC3\xA9t", "s3cr\xC3\xA9t", "******"},
                      LimitCase{"NoLineBreaks", InputField::ContentType::Standard, 0, "one\ntwo",
                                "onetwo", "onetwo"}),
    [](const auto& param) { return std::string(param.param.name); });

// The caret is a thin bar right after the text (the approximate measurer makes "ab" 14 pixels
// wide at size 14), shown for half a second of real time, hidden for the next half.
TEST_F(InputFieldTest, AFocusedFieldDrawsABlinkingCaretAfterItsText) {
    // Takes the first fill at most 3 pixels wide as the caret, which works because the panels here
    // are hundreds of pixels wide. Nothing is returned while the caret is hidden.
    const auto caretX = [this]() -> std::optional<float> {
        platform::DrawList list;
        BuildFrame(scene_.Runtime(), list);
        for (const auto& command : list.commands) {
            if (const auto* fill = std::get_if<platform::FillCommand>(&command);
                fill != nullptr && fill->destination.width <= 3.0f) {
                return fill->destination.x;
            }
        }
        return std::nullopt;
    };
    EXPECT_EQ(caretX(), std::nullopt);
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    ASSERT_TRUE(scene_.Test().TypeText("ab"));
    ASSERT_TRUE(caretX().has_value());
    // The field's left edge is 270 - 200 = 70 and the label starts 200 - 190 = 10 inside it, which
    // gives 80; the text adds 14.
    EXPECT_FLOAT_EQ(*caretX(), 80.0f + 14.0f);
    // Lands in the hidden half, between 0.5 and 1 s. The next step brings the total to about 1.1
    // s, where the caret shows again.
    scene_.Test().StepSeconds(0.6);
    EXPECT_EQ(caretX(), std::nullopt);
    scene_.Test().StepSeconds(0.5);
    EXPECT_TRUE(caretX().has_value());
    // Sent while the caret is in its visible half, so its absence afterwards comes from the lost
    // focus and not from the blink.
    Key(TextInputEvent::Kind::Submit);
    EXPECT_EQ(caretX(), std::nullopt);
}

TEST_F(InputFieldTest, NotInteractableTakesNoFocus) {
    field_->SetInteractable(false);
    // The tap still finds its element and succeeds; it is the field that declines the focus and
    // leaves the keyboard closed.
    ASSERT_TRUE(scene_.Test().Tap("Email"));
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_TRUE(keyboard_->Requests().empty());
}

TEST_F(InputFieldTest, SetTextCutsToTheLimitAndNotifiesOnlyOnChange) {
    field_->SetCharacterLimit(3);
    field_->SetText("abcdef");
    // Equal to what the cut left behind, so it counts as no change, and the listener has heard
    // "abc" once.
    field_->SetText("abc");
    EXPECT_EQ(field_->Text(), "abc");
    EXPECT_EQ(changes_, (std::vector<std::string>{"abc"}));
}

}  // namespace
}  // namespace engine::ui
