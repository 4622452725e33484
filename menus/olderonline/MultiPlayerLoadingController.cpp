/*
 * Runs the way into the older online lobby, from the veil over the main menu to the match overview
 * or the form for a new account. SetShown(true) asks the client about the account, and the answer
 * in CheckIfAccountExistsCallback either fetches the games and display names for the overview or
 * slides the form in. An accepted name and Cancel both send the form back up, and Cancel also ends
 * the overlay. The slide routine flips isFormForNewAccountShown when it lands, so a caller has to
 * pick the target that fits its current value.
 */
#include "menus/olderonline/MultiPlayerLoadingController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/older/PanelGlide.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"

namespace Brontix {

namespace {

constexpr std::size_t shortestName = 3;
constexpr std::size_t longestName = 13;

void SetInteractable(const engine::Handle<engine::ui::Button>& button, bool interactable) {
    if (auto* target = button.Get()) {
        target->SetInteractable(interactable);
    }
}

void SetRendererEnabled(const engine::Handle<engine::SpriteRenderer>& renderer, bool enabled) {
    if (auto* target = renderer.Get()) {
        target->SetEnabled(enabled);
    }
}

// Strictly within a thousandth of the target: never for a target of 0 or below, which the older
// menu's places never are.
bool Arrived(float value, float target) {
    return 0.999f * target < value && value < 1.001f * target;
}

// The form and the banner are not drawn while they are parked, since a window wider than the
// menu would show them beside it: their pictures and canvases are switched with their slides.
void SetDrawn(engine::GameObject* root, bool enabled) {
    if (root == nullptr) {
        return;
    }
    for (auto* canvas : root->GetComponentsInChildren<engine::ui::Canvas>(true)) {
        canvas->SetEnabled(enabled);
    }
    for (auto* picture : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        picture->SetEnabled(enabled);
    }
}

// The share is clamped to 0..1, so a caller may run its counter past the end and stay on the
// target. The z of the starting point is kept: only x and y move.
engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, double share) {
    const auto t = static_cast<float>(std::clamp(share, 0.0, 1.0));
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z};
}

}  // namespace

void MultiPlayerLoadingController::Start() {
    AddCancelButtonListener();
    AddCreateButtonListener();
}

void MultiPlayerLoadingController::AddCancelButtonListener() {
    if (auto* button = cancelButton.Get()) {
        button->OnClickEvent().AddListener(
            [self = engine::Handle<MultiPlayerLoadingController>(this)] {
                if (auto* overlay = self.Get()) {
                    overlay->CancelButtonListener();
                }
            });
    }
}

void MultiPlayerLoadingController::AddCreateButtonListener() {
    if (auto* button = createButton.Get()) {
        button->OnClickEvent().AddListener(
            [self = engine::Handle<MultiPlayerLoadingController>(this)] {
                if (auto* overlay = self.Get()) {
                    overlay->CreateButtonListener();
                }
            });
    }
}

void MultiPlayerLoadingController::SetShown(bool isShown) {
    SetRendererEnabled(multiPlayerGrey, isShown);
    if (engine::GameObject* icon = loadingIcon.Get()) {
        if (auto* image = icon->GetComponent<engine::ui::Image>()) {
            image->SetEnabled(isShown);
        }
        if (auto* picture = icon->GetComponent<engine::SpriteRenderer>()) {
            picture->SetEnabled(isShown);
        }
    }
    for (const auto* button :
         {&singlePlayerButton, &multiPlayerButton, &optionMenuButton, &brontixLogo}) {
        SetInteractable(*button, !isShown);
    }
    if (isShown) {
        if (auto* client = MenuPlayFab_Controller.Get()) {
            client->CheckIfAccountExists();
        }
    }
}

void MultiPlayerLoadingController::CheckIfAccountExists() {
    if (auto* client = MenuPlayFab_Controller.Get()) {
        client->CheckIfAccountExists();
    }
}

void MultiPlayerLoadingController::CheckIfAccountExistsCallback(bool exists) {
    if (exists) {
        LoadGames();
        return;
    }
    StartRoutine(ShowFormForNewAccount(FormShownPlace(), false));
}

void MultiPlayerLoadingController::LoadGames() {
    if (auto* client = MenuPlayFab_Controller.Get()) {
        client->GetGames();
    }
}

void MultiPlayerLoadingController::GetGamesCallback() {
    auto* client = MenuPlayFab_Controller.Get();
    if (client == nullptr) {
        return;
    }
    const platform::Json& waiting = client->GetWaitingGames();
    const platform::Json& open = client->GetOpenGames();
    const platform::Json& finished = client->GetFinishedGames();
    // The open list is handed over before the waiting one, whereas
    // GetDisplayNamesForOverviewCallback takes the waiting list first. Both have the same type, so
    // the compiler would not notice a swap.
    client->GetDisplayNamesForOverview(open, waiting, finished, true);
}

void MultiPlayerLoadingController::GetDisplayNamesForOverviewCallback(
    const platform::Json& waitingGames, const platform::Json& openGames,
    const platform::Json& finishedGames) {
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->setHeaderName(DisplayName.value_or(""));
        overview->setPlayerSearchButton();
        overview->setRandomPlayerSearchButton();
        overview->setFacebookButton();
        overview->setMatchesTitle();
        overview->setOpenGames(openGames);
        overview->setWaitingGames(waitingGames);
        overview->setFinishedGames(finishedGames);
        overview->setContentHeight();
        StartRoutine(overview->showMultiPlayerMenu());
    }
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Logged in multiplayer");
}

void MultiPlayerLoadingController::ShowConnectionError() {
    Marrowgate::UI::Raise(GetRuntime(),
                          Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
}

// Places the form's centre half its height above the background's height, so its lower edge meets
// the top of a background that starts at y 0. With a background 10 high and a form 6 high the
// centre is at 10 + 3 = 13 and the form covers 10 to 16.
engine::Vector3 MultiPlayerLoadingController::FormRestingPlace() const {
    const engine::Vector3 centre = Marrowgate::UI::WorldPosition(background.Get());
    return {centre.x,
            Marrowgate::UI::WorldHeight(background.Get()) +
                Marrowgate::UI::WorldHeight(newAccountFormBackground.Get()) / 2.0f,
            0.0f};
}

engine::Vector3 MultiPlayerLoadingController::FormShownPlace() const {
    return Marrowgate::UI::WorldPosition(background.Get());
}

float MultiPlayerLoadingController::BannerHeight() const {
    engine::GameObject* banner = errorMessageField.Get();
    return Marrowgate::UI::WorldHeight(
        banner != nullptr ? banner->GetComponent<engine::SpriteRenderer>() : nullptr);
}

void MultiPlayerLoadingController::SetLoadingIconPicture(bool enabled) {
    engine::GameObject* icon = loadingIcon.Get();
    if (auto* picture = icon != nullptr ? icon->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetEnabled(enabled);
    }
}

// Slides the form to the target and toggles whether it counts as shown. The caller must pair the
// two: FormShownPlace while the form is hidden, FormRestingPlace while it is shown. The target is
// taken by value because the routine reads it again after each frame wait, when the caller's
// argument may be gone.
engine::Routine MultiPlayerLoadingController::ShowFormForNewAccount(engine::Vector3 target,
                                                                    bool forCancel) {
    engine::Runtime& runtime = GetRuntime();
    formSliding_ = true;
    // On the way out the icon's picture stays on after Create, where the client still has to
    // answer, and goes off after Cancel. On the way in the form must be drawn before it moves,
    // since it is parked undrawn.
    if (isFormForNewAccountShown) {
        SetLoadingIconPicture(!forCancel);
    } else {
        SetDrawn(newAccountForm.Get(), true);
    }
    double counter = 0.0;
    bool arrived = false;
    while (!arrived) {
        engine::GameObject* form = newAccountForm.Get();
        if (form == nullptr) {
            formSliding_ = false;
            co_return;
        }
        const double dt = runtime.Time().DeltaTime();
        engine::Transform& transform = form->Transform();
        const engine::Vector3 now =
            Marrowgate::UI::GlideStep(transform.Position(), target, dt, animationSpeed);
        transform.SetPosition(now);
        // The counter is tested before this frame's time is added, and it must exceed 0.2 s. With
        // steady frames of 0.1 s it reads 0, 0.1, 0.2, 0.3, so the fourth pass is the earliest
        // that can land. Landing sets the exact target, as the glide is accepted within a
        // thousandth of it.
        if (counter > formMinimumSeconds && Arrived(now.x, target.x) && Arrived(now.y, target.y)) {
            transform.SetPosition({target.x, target.y, 0.0f});
            arrived = true;
        }
        counter += dt;
        co_await engine::NextFrame();
    }
    isFormForNewAccountShown = !isFormForNewAccountShown;
    formSliding_ = false;
    // After a slide out, Cancel also takes the overlay down and gives the main buttons back. After
    // Create the overlay stays up while the client works.
    if (!isFormForNewAccountShown) {
        SetDrawn(newAccountForm.Get(), false);
        if (forCancel) {
            SetShown(false);
        }
    }
}

// With doShow the form is brought back along with the banner. That fits a form that has already
// slid away, since the slide toggles the shown flag.
engine::Routine MultiPlayerLoadingController::ShowErrorMessageRoutine(std::string message,
                                                                      bool doShow) {
    engine::Runtime& runtime = GetRuntime();
    if (doShow) {
        StartRoutine(ShowFormForNewAccount(FormShownPlace(), false));
    }
    engine::GameObject* banner = errorMessageField.Get();
    engine::GameObject* canvas = banner != nullptr ? banner->Child(0) : nullptr;
    engine::GameObject* text = canvas != nullptr ? canvas->Child(0) : nullptr;
    // The text is set before the check below, so a message that arrives while the banner is out
    // replaces the old text without a new slide or a longer stay.
    if (auto* label = text != nullptr ? text->GetComponent<engine::ui::Label>() : nullptr) {
        label->SetText(std::move(message));
    }
    if (isErrorMessageShown || banner == nullptr) {
        co_return;
    }
    isErrorMessageShown = true;
    SetDrawn(banner, true);
    const engine::Vector3 centre = Marrowgate::UI::WorldPosition(background.Get());
    const engine::Vector3 shown{
        centre.x, Marrowgate::UI::WorldHeight(background.Get()) - BannerHeight() / 2.0f, 0.0f};
    // The way back reuses this place, so it must be read while the banner is parked; the
    // isErrorMessageShown check keeps a second run from reading it in mid-slide.
    const engine::Vector3 start = banner->Transform().Position();
    // Each phase lasts 0.375 s although the move takes 0.25 s. The share stays at 1 for the rest,
    // so with frames shorter than 0.125 s at least one of them sets the exact end place.
    const double phase = 1.5 * bannerSlideSeconds;
    for (double counter = 0.0; counter < phase; counter += runtime.Time().DeltaTime()) {
        if (engine::GameObject* object = errorMessageField.Get()) {
            object->Transform().SetPosition(Lerp(start, shown, counter / bannerSlideSeconds));
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitGameSeconds(bannerHoldSeconds);
    for (double counter = 0.0; counter < phase; counter += runtime.Time().DeltaTime()) {
        if (engine::GameObject* object = errorMessageField.Get()) {
            object->Transform().SetPosition(Lerp(shown, start, counter / bannerSlideSeconds));
        }
        co_await engine::NextFrame();
    }
    isErrorMessageShown = false;
    SetDrawn(errorMessageField.Get(), false);
}

void MultiPlayerLoadingController::PlayClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
}

void MultiPlayerLoadingController::CreateButtonListener() {
    if (!isFormForNewAccountShown || formSliding_) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    const std::string name = displayNameInputField ? displayNameInputField->Text() : std::string();
    // A missing field gives an empty name and so a length of 0, which is refused. The limits of 3
    // and 13 are inclusive and count UTF-16 units: an emoji outside the basic plane counts as two,
    // so with one letter it makes 3 and passes.
    const std::size_t length = engine::ui::utf::Utf16Length(name);
    if (length < shortestName || length > longestName) {
        // doShow is false because the form is still in place: a further slide would flip the flag
        // and hide it.
        StartRoutine(ShowErrorMessageRoutine(
            Marrowgate::UI::Texts(runtime).GetUsernameTooLongString(), false));
    } else {
        SetLoadingIconPicture(true);
        if (auto* client = MenuPlayFab_Controller.Get()) {
            client->CreateNewAccount(name);
        }
        StartRoutine(ShowFormForNewAccount(FormRestingPlace(), false));
    }
    PlayClick();
    Marrowgate::UI::LogAnalyticsEvent(runtime, "Created multiplayer account");
}

void MultiPlayerLoadingController::CancelButtonListener() {
    if (!isFormForNewAccountShown || formSliding_) {
        return;
    }
    // forCancel makes the routine call SetShown(false) once the form has left, so the main buttons
    // come back after the slide and not on the click.
    StartRoutine(ShowFormForNewAccount(FormRestingPlace(), true));
    PlayClick();
}

}  // namespace Brontix
