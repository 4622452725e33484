/*
 * Builds the menu's popups under the canvas, each an inactive object entered in the PopupRegistry
 * under its own name. Four of them take their veil, panel and registration from PopupTemplate,
 * then attach a dialog component and fill its fields with widgets made by AddButtonRow. A click
 * goes from the button to a method bound on that component, and the buttons for the rules and
 * statistics also send a navigation message. The copied note is put together by hand, since it has
 * neither veil nor buttons. BuildPopups is the way in and runs the builders one after another.
 */
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "menus/main/FirstTimeDialogPopup.h"
#include "menus/main/ResetConfirmationPopup.h"
#include "menus/main/SinglePlayerDialogPopup.h"
#include "menus/options/CopiedNotePopup.h"
#include "menus/options/OptionMenuPopup.h"
#include "scenes/menu/DarkModeInitOnShow.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace zumbra::scenes::menu {

namespace {

using Marrowgate::UI::Popups::CopiedNotePopup;
using Marrowgate::UI::Popups::FirstTimeDialogPopup;
using Marrowgate::UI::Popups::OptionMenuPopup;
using Marrowgate::UI::Popups::ResetConfirmationPopup;
using Marrowgate::UI::Popups::SinglePlayerDialogPopup;
using platform::TextAlignment;

// What a builder needs back from the template: root takes the dialog component, popup is handed to
// that component, and frame is the parent of the visible widgets. The pointers refer to objects
// that live in the scene, so the struct owns nothing and can be dropped when the builder returns.
struct PopupFrame {
    engine::GameObject* root;
    engine::ui::Popup* popup;
    engine::GameObject* frame;
};

// An inactive popup template: a dimming veil that takes every touch, and a panel.
PopupFrame PopupTemplate(engine::GameObject& canvas, engine::ui::PopupRegistry& registry,
                         const std::string& name, const char* frameSprite, engine::Vector2 size) {
    engine::Runtime& runtime = canvas.GetRuntime();
    // The name serves twice, as the object's name here and as the registry key below, so changing
    // it at the call site changes both.
    engine::GameObject& root = Stretched(canvas, name);
    auto& popup = root.AddComponent<engine::ui::Popup>();
    auto& veil = AddImage(root, SpriteNamed(runtime, "veil"), true);
    veil.SetBlocksWorldInput(true);
    veil.SetBackdrop(true);
    engine::GameObject& frame = Element(root, "Frame", {0.0f, 0.0f}, size);
    AddImage(frame, Themed(runtime, frameSprite), true);
    // Hidden before it is registered, so the registry is handed an inactive object. The callers
    // still add their component and widgets to it afterwards.
    root.SetActive(false);
    registry.Register(name, root);
    return {&root, &popup, &frame};
}

// Adds one button of 380 by 66 at height y and returns its caption label, not the button. The
// button itself comes back through made, which callers need for binding clicks; with null it still
// stands in the frame, but the caller gets no pointer to it.
engine::ui::Label& AddButtonRow(engine::Runtime& runtime, engine::GameObject& frame,
                                std::string name, float y, engine::ui::Button** made = nullptr) {
    MadeButton button = AddTextButton(frame, std::move(name), Themed(runtime, "button"), {0.0f, y},
                                      {380.0f, 66.0f}, 26);
    if (made != nullptr) {
        *made = button.button;
    }
    return *button.caption;
}

void BuildFirstTimeDialog(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    PopupFrame made =
        PopupTemplate(canvas, registry, "PopupFirstTimeDialog", "dialog_frame", {480.0f, 470.0f});
    auto& dialog = made.root->AddComponent<FirstTimeDialogPopup>();
    dialog.thisPopup = made.popup;
    // The message is 190 high around 112 and so ends at 17, while the first button, 66 high around
    // -32, begins at 1. The buttons are 74 apart, which leaves 8 between them, so a taller message
    // needs the rows or the frame changed too.
    engine::GameObject& message = Element(*made.frame, "Message", {0.0f, 112.0f}, {410.0f, 190.0f});
    auto& messageLabel = AddLabel(message, 22, panelInkLight, TextAlignment::MiddleCenter);
    // Best fit lets a longer text shrink from 22 down to 12 to stay inside the fixed box.
    messageLabel.SetBestFit(true);
    messageLabel.SetBestFitMinSize(12);
    messageLabel.SetBestFitMaxSize(22);
    dialog.message = &messageLabel;

    // The AddButtonRow calls fill these three, so they must come before the lines that dereference
    // them to bind clicks.
    engine::ui::Button* video = nullptr;
    engine::ui::Button* rules = nullptr;
    engine::ui::Button* cancel = nullptr;
    // Despite their names, the dialog's button fields receive the caption labels; the clickable
    // buttons are kept only in the locals.
    dialog.videoTutorialButton =
        &AddButtonRow(runtime, *made.frame, "VideoTutorialButton", -32.0f, &video);
    dialog.tutorialButton = &AddButtonRow(runtime, *made.frame, "TutorialButton", -106.0f, &rules);
    dialog.cancelButton = &AddButtonRow(runtime, *made.frame, "CancelButton", -180.0f, &cancel);
    video->OnClickEvent().AddBound(dialog, &FirstTimeDialogPopup::VideoTutorial);
    rules->OnClickEvent().AddBound(dialog, &FirstTimeDialogPopup::Tutorial);
    // This button does two things on a click: it calls Tutorial on the dialog and sends the rules
    // message, to which BuildRulesScreen binds the showing of its view.
    engine::ui::BindNavigation(*rules, std::string(kNavigateRules));
    cancel->OnClickEvent().AddBound(dialog, &FirstTimeDialogPopup::Close);
}

void BuildSinglePlayerDialog(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    PopupFrame made = PopupTemplate(canvas, registry, "PopupSinglePlayerDialog", "dialog_frame",
                                    {480.0f, 360.0f});
    auto& dialog = made.root->AddComponent<SinglePlayerDialogPopup>();
    dialog.popup = made.popup;
    engine::ui::Button* newGame = nullptr;
    engine::ui::Button* resume = nullptr;
    engine::ui::Button* cancel = nullptr;
    // The rows at 88, 0 and -88 are symmetric about the middle of the frame, with 88 - 66 = 22
    // left between neighbours. Here too the dialog stores the captions.
    dialog.newGameButton = &AddButtonRow(runtime, *made.frame, "NewGameButton", 88.0f, &newGame);
    dialog.resumeButton = &AddButtonRow(runtime, *made.frame, "ResumeButton", 0.0f, &resume);
    dialog.cancelButton = &AddButtonRow(runtime, *made.frame, "CancelButton", -88.0f, &cancel);
    newGame->OnClickEvent().AddBound(dialog, &SinglePlayerDialogPopup::StartNewGame);
    resume->OnClickEvent().AddBound(dialog, &SinglePlayerDialogPopup::ResumeGame);
    cancel->OnClickEvent().AddBound(dialog, &SinglePlayerDialogPopup::CancelDialog);
}

void BuildOptionMenu(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    PopupFrame made =
        PopupTemplate(canvas, registry, "PopupOptionMenu", "dialog_frame_tall", {480.0f, 740.0f});
    // Above the bottom banner.
    made.frame->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, 25.0f});
    auto& options = made.root->AddComponent<OptionMenuPopup>();
    made.root->AddComponent<DarkModeInitOnShow>();
    options.popup = made.popup;

    // One button of the option menu, described through members of OptionMenuPopup: click is the
    // handler, while button and caption say which field receives the widget. A null member pointer
    // means there is no such field to fill, and an empty navigation means the click sends no
    // message.
    struct Row {
        const char* name;
        void (OptionMenuPopup::*click)();
        engine::Handle<engine::ui::Button> OptionMenuPopup::*button;
        engine::Handle<engine::ui::Label> OptionMenuPopup::*caption;
        std::string_view navigation;
    };
    // The table's order is the order on screen, from top to bottom. Each row fills exactly one
    // field: the sound, dark mode and cancel rows store their caption, the other six their button.
    // The field names do not tell which, since cancelButton holds a label and rateButton a button.
    const Row rows[] = {
        {"SoundButton",
         &OptionMenuPopup::SoundButtonClick,
         nullptr,
         &OptionMenuPopup::soundButton,
         {}},
        {"DarkModeButton",
         &OptionMenuPopup::DarkModeButtonClick,
         nullptr,
         &OptionMenuPopup::darkModeButtonTxt,
         {}},
        {"TutorialButton", &OptionMenuPopup::TutorialButtonClick, &OptionMenuPopup::tutorialButton,
         nullptr, kNavigateRules},
        {"StatisticsButton", &OptionMenuPopup::StatisticsButtonClick,
         &OptionMenuPopup::statisticsButton, nullptr, kNavigateStatistics},
        {"VideoButton",
         &OptionMenuPopup::VideoTutorialClick,
         &OptionMenuPopup::videoButton,
         nullptr,
         {}},
        {"FeedbackButton",
         &OptionMenuPopup::FeedbackButtonClick,
         &OptionMenuPopup::feedbackButton,
         nullptr,
         {}},
        {"RateButton",
         &OptionMenuPopup::RateButtonClick,
         &OptionMenuPopup::rateButton,
         nullptr,
         {}},
        {"InviteButton",
         &OptionMenuPopup::InviteButtonClick,
         &OptionMenuPopup::inviteButton,
         nullptr,
         {}},
        {"CancelButton",
         &OptionMenuPopup::CancelButtonClick,
         nullptr,
         &OptionMenuPopup::cancelButton,
         {}},
    };
    // Nine rows start at 304 and step down by 76, so the last stands at 304 - 8 * 76 = -304 and
    // the column is centred. A tenth would land at -380, past the frame's lower edge at -370, so
    // adding a row means changing the start, the step or the frame.
    float y = 304.0f;
    for (const Row& row : rows) {
        engine::ui::Button* button = nullptr;
        engine::ui::Label& caption = AddButtonRow(runtime, *made.frame, row.name, y, &button);
        button->OnClickEvent().AddBound(options, row.click);
        if (!row.navigation.empty()) {
            engine::ui::BindNavigation(*button, std::string(row.navigation));
        }
        if (row.button != nullptr) {
            // Applies the row's member pointer to this popup; for the RateButton row it amounts to
            // options.rateButton = button.
            options.*(row.button) = button;
        }
        if (row.caption != nullptr) {
            options.*(row.caption) = &caption;
        }
        y -= 76.0f;
    }
}

void BuildResetConfirmation(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    // The key is the class's own constant, so code that opens the popup through PopupName uses the
    // same string.
    PopupFrame made = PopupTemplate(canvas, registry, ResetConfirmationPopup::PopupName,
                                    "dialog_frame", {480.0f, 340.0f});
    auto& dialog = made.root->AddComponent<ResetConfirmationPopup>();
    dialog.popup = made.popup;
    // The question is 140 high around 70 and ends at 0; the yes button's top edge lies at -42 + 33
    // = -9, just below it.
    engine::GameObject& question =
        Element(*made.frame, "ResetQuestion", {0.0f, 70.0f}, {410.0f, 140.0f});
    auto& questionLabel = AddLabel(question, 24, panelInkLight, TextAlignment::MiddleCenter);
    questionLabel.SetBestFit(true);
    questionLabel.SetBestFitMinSize(12);
    questionLabel.SetBestFitMaxSize(24);
    dialog.question = &questionLabel;
    engine::ui::Button* yes = nullptr;
    engine::ui::Button* no = nullptr;
    dialog.yesButton = &AddButtonRow(runtime, *made.frame, "ResetYesButton", -42.0f, &yes);
    dialog.noButton = &AddButtonRow(runtime, *made.frame, "ResetNoButton", -116.0f, &no);
    yes->OnClickEvent().AddBound(dialog, &ResetConfirmationPopup::ConfirmReset);
    no->OnClickEvent().AddBound(dialog, &ResetConfirmationPopup::KeepEverything);
}

// No veil: the note lies above the options, clear of their buttons, and takes no touch.
void BuildCopiedNote(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::GameObject& root = Stretched(canvas, CopiedNotePopup::PopupName);
    auto& popup = root.AddComponent<engine::ui::Popup>();
    // The note spans 404 to 468. The option menu's frame is raised by 25 and reaches up to 25 +
    // 370 = 395, so the note clears it by 9; moving or enlarging that frame means checking this
    // position again.
    engine::GameObject& panel = Element(root, "CopiedNote", {0.0f, 436.0f}, {440.0f, 64.0f});
    AddImage(panel, nullptr).SetColor({0.06f, 0.16f, 0.11f, 0.92f});
    engine::GameObject& text = Element(panel, "CopiedNoteText", {0.0f, 0.0f}, {410.0f, 52.0f});
    auto& label = AddLabel(text, 22, buttonInk, TextAlignment::MiddleCenter);
    label.SetBestFit(true);
    label.SetBestFitMinSize(12);
    label.SetBestFitMaxSize(22);
    auto& note = root.AddComponent<CopiedNotePopup>();
    note.note = &label;
    note.popup = &popup;
    root.SetActive(false);
    registry.Register(CopiedNotePopup::PopupName, root);
}

}  // namespace

// The builders share only the canvas and the registry, and each registers one popup, so a new
// popup needs its own builder, a name not used by the others and a call here.
void BuildPopups(engine::GameObject& canvas, engine::ui::PopupRegistry& registry) {
    BuildFirstTimeDialog(canvas, registry);
    BuildSinglePlayerDialog(canvas, registry);
    BuildOptionMenu(canvas, registry);
    BuildResetConfirmation(canvas, registry);
    BuildCopiedNote(canvas, registry);
}

}  // namespace zumbra::scenes::menu
