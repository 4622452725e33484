/*
 * Turns a tap on the single-player button into a scene load or a dialog slide, depending on
 * whether the "singlePlayer" preference exists. Start wires the dialog's three buttons to
 * resumeGame, cancelDialog and startNewGame; the first and last end in LoadTable, while cancelling
 * starts the slide out. Both slide routines call SlideStep once a frame and pass it the time
 * gathered so far. Each one switches one group of buttons off before its first step and the other
 * group on after its last, so the main menu and the dialog do not take taps together.
 */
#include "menus/older/MainMenu_SinglePlayerButton.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/ui/OlderLayout.h"
#include "menus/common/MenuServices.h"
#include "menus/older/PanelGlide.h"
#include "platform/PreferencesStore.h"

namespace {

using Handler = void (MainMenu_SinglePlayerButton::*)();

engine::ui::Button* ButtonOf(const MainMenu_SinglePlayerButton::Object& object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

void Attach(const MainMenu_SinglePlayerButton::Object& object, MainMenu_SinglePlayerButton& owner,
            Handler handler) {
    if (auto* button = ButtonOf(object)) {
        // The listener keeps a handle instead of a bare reference, so a click that comes after the
        // component is gone finds null and does nothing.
        engine::Handle<MainMenu_SinglePlayerButton> self(&owner);
        button->OnClickEvent().AddListener([self, handler] {
            if (auto* target = self.Get()) {
                (target->*handler)();
            }
        });
    }
}

void SetPictureEnabled(const MainMenu_SinglePlayerButton::Object& object, bool enabled) {
    if (auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
        renderer->SetEnabled(enabled);
    }
}

}  // namespace

void MainMenu_SinglePlayerButton::Start() {
    Attach(singlePlayerDialogResumeButton, *this, &MainMenu_SinglePlayerButton::resumeGame);
    Attach(singlePlayerDialogCancelButton, *this, &MainMenu_SinglePlayerButton::cancelDialog);
    Attach(singlePlayerDialogNewGameButton, *this, &MainMenu_SinglePlayerButton::startNewGame);
}

void MainMenu_SinglePlayerButton::PlayClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
}

void MainMenu_SinglePlayerButton::LoadTable() {
    // The flag has to be on the carrier before the scene load is asked for. Without a carrier the
    // scene is loaded all the same.
    if (auto* carrier =
            MainMenu_PersistantObject::FindByTag(GetRuntime(), "Single-player button")) {
        carrier->singlePlayer = true;
    }
    Marrowgate::UI::LoadScene(GetRuntime(), "Game");
}

void MainMenu_SinglePlayerButton::OnClick() {
    PlayClick();
    // Only the presence of the key counts here; its value is not read.
    if (Marrowgate::UI::Preferences(GetRuntime()).HasKey("singlePlayer")) {
        StartRoutine(showSinglePlayerDialog());
        return;
    }
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Start new singleplayer");
    LoadTable();
}

void MainMenu_SinglePlayerButton::startNewGame() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Start new singleplayer");
    platform::PreferencesStore& preferences = Marrowgate::UI::Preferences(GetRuntime());
    // LoadTable is not told whether the player resumes or starts anew, so the missing key is what
    // sets this path apart from resumeGame. It is deleted and saved before the load for that
    // reason.
    preferences.DeleteKey("singlePlayer");
    preferences.Save();
    PlayClick();
    LoadTable();
}

void MainMenu_SinglePlayerButton::resumeGame() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Resumed singleplayer");
    PlayClick();
    LoadTable();
}

void MainMenu_SinglePlayerButton::cancelDialog() {
    PlayClick();
    StartRoutine(hideSinglePlayerDialog());
}

void MainMenu_SinglePlayerButton::enableButtons(bool val) {
    // The component's own button is reached through its owner, as it is not among the scene
    // fields; the other three main buttons follow below.
    if (auto* own = Owner().GetComponent<engine::ui::Button>()) {
        own->SetInteractable(val);
    }
    for (const Object* object : {&optionMenuButton, &brontixLogo, &multiPlayerButton}) {
        if (auto* button = ButtonOf(*object)) {
            button->SetInteractable(val);
        }
    }
}

void MainMenu_SinglePlayerButton::EnableDialogButtons(bool enabled) {
    for (const Object* object : {&singlePlayerDialogNewGameButton, &singlePlayerDialogResumeButton,
                                 &singlePlayerDialogCancelButton}) {
        if (auto* button = ButtonOf(*object)) {
            button->SetInteractable(enabled);
        }
    }
}

bool MainMenu_SinglePlayerButton::SlideStep(engine::Vector3 target, double elapsed) {
    engine::GameObject* dialog = singlePlayerDialogBackground.Get();
    if (dialog == nullptr) {
        // A dialog that is gone counts as arrived, so the calling routine leaves its loop and
        // still switches its buttons.
        return true;
    }
    engine::Transform& transform = dialog->Transform();
    transform.SetPosition(Marrowgate::UI::GlideStep(
        transform.Position(), target, GetRuntime().Time().DeltaTime(), animationSpeed));
    bool finished = false;
    const engine::Vector3 at = transform.Position();
    // The test looks at the position after this frame's move. The first call of a slide passes 0
    // for elapsed, so it cannot finish there even when the dialog already lies on the target.
    if (elapsed > settlingSeconds && Marrowgate::UI::NearTarget(at.x, target.x) &&
        Marrowgate::UI::NearTarget(at.y, target.y)) {
        transform.SetPosition({target.x, target.y, 0.0F});
        finished = true;
    }
    const float halfHeight = Marrowgate::UI::DrawnSize(dialog).y / 2.0F;
    if (engine::GameObject* group =
            singlePlayerDialogResumeButton ? singlePlayerDialogResumeButton->Parent() : nullptr) {
        // The resume button's parent is moved along by hand, to x 0 and half a dialog height above
        // the dialog's position. This runs after the final placing too, so the group ends level
        // with the dialog: at y 5 with a height of 6 it stands at 8.
        group->Transform().SetPosition({0.0F, transform.Position().y + halfHeight, 0.0F});
    }
    return finished;
}

engine::Routine MainMenu_SinglePlayerButton::showSinglePlayerDialog() {
    enableButtons(false);
    SetPictureEnabled(singlePlayerDialogGrey, true);
    double elapsed = 0.0;
    while (true) {
        // The target is worked out anew each frame, so the slide follows a background that moves
        // meanwhile.
        const engine::Vector3 centre = Marrowgate::UI::CentreOf(background.Get());
        if (SlideStep({centre.x, centre.y, 0.0F}, elapsed)) {
            break;
        }
        elapsed += GetRuntime().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    // One more frame passes between the arrival and the moment the dialog's buttons take taps.
    co_await engine::NextFrame();
    EnableDialogButtons(true);
}

engine::Routine MainMenu_SinglePlayerButton::hideSinglePlayerDialog() {
    EnableDialogButtons(false);
    double elapsed = 0.0;
    while (true) {
        const float x = Marrowgate::UI::CentreOf(background.Get()).x;
        // Half the dialog's height below zero: a height of 6 gives a target of -3, and SlideStep
        // then puts the resume button's group at y 0.
        const float y = -Marrowgate::UI::DrawnSize(singlePlayerDialogBackground.Get()).y / 2.0F;
        if (SlideStep({x, y, 0.0F}, elapsed)) {
            break;
        }
        elapsed += GetRuntime().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The grey picture stays on during the whole slide and goes off just before the main buttons
    // come back.
    SetPictureEnabled(singlePlayerDialogGrey, false);
    enableButtons(true);
}
