/*
 * Runs the random-opponent search from the tap to the started game by switching the parts of one
 * panel on and off. A tap locks the overview, shows the waiting parts and asks the client after a
 * delay. From there the player either cancels, which ends the client's search and unlocks the
 * overview after a short wait, or continues, which hands over to the overview to refresh its
 * games. The waiting and found states share the veil and the panel picture, so the order of the
 * show calls matters. The loading icon and its veil move to the panel's layer on continue and back
 * in the callback.
 */
#include "menus/olderonline/RandomPlayerSearch_Controller.h"

#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/SoundEvents.h"
#include "menus/common/MenuServices.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"

namespace {

// A part of the panel is a picture, a text or a button's image, whichever the object has.
void Switch(const RandomPlayerSearch_Controller::Object& object, bool on) {
    engine::GameObject* target = object.Get();
    if (target == nullptr) {
        return;
    }
    if (auto* picture = target->GetComponent<engine::SpriteRenderer>()) {
        picture->SetEnabled(on);
    }
    if (auto* image = target->GetComponent<engine::ui::Image>()) {
        image->SetEnabled(on);
    }
    if (auto* label = target->GetComponent<engine::ui::Label>()) {
        label->SetEnabled(on);
    }
}

// A picture decides alone when there is one; the image is asked only without it, and an object
// with neither, or a null one, counts as off.
bool IsOn(const RandomPlayerSearch_Controller::Object& object) {
    engine::GameObject* target = object.Get();
    if (auto* picture =
            target != nullptr ? target->GetComponent<engine::SpriteRenderer>() : nullptr) {
        return picture->Enabled();
    }
    auto* image = target != nullptr ? target->GetComponent<engine::ui::Image>() : nullptr;
    return image != nullptr && image->Enabled();
}

// Only sprite pictures are moved; an object without one is left as it is.
void SetLayer(const RandomPlayerSearch_Controller::Object& object, const char* layer, int order) {
    engine::GameObject* target = object.Get();
    if (auto* picture =
            target != nullptr ? target->GetComponent<engine::SpriteRenderer>() : nullptr) {
        picture->SetSortingLayer(layer);
        picture->SetSortingOrder(order);
    }
}

}  // namespace

// Listeners are added and none removed, so this is meant to run once per panel.
void RandomPlayerSearch_Controller::AttachButtons() {
    engine::Handle<RandomPlayerSearch_Controller> self(this);
    if (auto* cancel = randomPlayerMenuCancelButton
                           ? randomPlayerMenuCancelButton->GetComponent<engine::ui::Button>()
                           : nullptr) {
        // The listener holds a handle instead of a bare pointer, so a click after this component
        // is gone does nothing.
        cancel->OnClickEvent().AddListener([self] {
            if (auto* random = self.Get()) {
                random->onCancel();
            }
        });
    }
    if (auto* next = randomPlayerMenuContinueButton
                         ? randomPlayerMenuContinueButton->GetComponent<engine::ui::Button>()
                         : nullptr) {
        next->OnClickEvent().AddListener([self] {
            if (auto* random = self.Get()) {
                random->onContinue();
            }
        });
    }
}

void RandomPlayerSearch_Controller::OnTap() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::Raise(runtime, Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                       Marrowgate::Enums::SfxType::ButtonClick));
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        // True means locked here; the matching false comes from doDelayedEnableButtons or
        // updateGameAfterNewGameStartedCallback.
        overview->enableButtons(true);
        overview->updateable = false;
    }
    // The request itself waits inside the routine, so the panel below is shown well before the
    // client is asked.
    StartRoutine(serachForRandomPlayer(false));
    showRandomPlayerMenu(true);
    inSearch = true;
    // The analytics standard search event and its search-term parameter.
    Marrowgate::UI::LogAnalyticsEvent(runtime, "search", "search_term",
                                      "Searching random Opponent");
}

engine::Routine RandomPlayerSearch_Controller::serachForRandomPlayer(bool existedBefore) {
    co_await engine::WaitGameSeconds(askAfterSeconds);
    // The handle is read after the wait, so a client that went away in the meantime is skipped.
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->searchForRandomPlayer(existedBefore);
    }
}

void RandomPlayerSearch_Controller::showRandomPlayerMenu(bool val) {
    Switch(randomPlayerMenuGrey, val);
    Switch(randomPlayerMenuLoading, val);
    Switch(randomPlayerMenuCancelButton, val);
    Switch(randomPlayerMenuCancelText, val);
    Switch(randomPlayerMenuBackground, val);
}

// Switches the veil and the panel picture too, which showRandomPlayerMenu also controls. To go
// from waiting to found, hide the waiting parts first and then show these, or the shared parts end
// up off.
void RandomPlayerSearch_Controller::showRandomPlayerFound(bool val, const std::string& name) {
    Switch(randomPlayerMenuFoundPlayerText, val);
    Switch(randomPlayerMenuFoundPlayerName, val);
    Switch(randomPlayerMenuBackground, val);
    Switch(randomPlayerMenuContinueButton, val);
    Switch(randomPlayerMenuGrey, val);
    // The caption is a separate child object, which Switch on the button does not reach.
    if (engine::GameObject* next = randomPlayerMenuContinueButton.Get()) {
        if (engine::GameObject* caption = next->Child(0)) {
            if (auto* label = caption->GetComponent<engine::ui::Label>()) {
                label->SetEnabled(val);
            }
        }
    }
    // The name is written only when showing, so callers that hide the panel can pass an empty
    // string and the old text stays in the hidden label.
    if (val) {
        engine::GameObject* shown = randomPlayerMenuFoundPlayerName.Get();
        if (auto* label = shown != nullptr ? shown->GetComponent<engine::ui::Label>() : nullptr) {
            label->SetText(name);
        }
    }
}

void RandomPlayerSearch_Controller::showNoPlayerSearching(bool val) {
    // The panel picture stands for the whole panel being open. With it off, the call changes
    // nothing, whether val is true or false.
    if (IsOn(randomPlayerMenuBackground)) {
        Switch(randomPlayerNoPlayerSearchingText, val);
    }
}

void RandomPlayerSearch_Controller::onCancel() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
    showRandomPlayerMenu(false);
    showRandomPlayerFound(false, "");
    // Switched directly, because showNoPlayerSearching would ignore the call now that the panel
    // picture is off.
    Switch(randomPlayerNoPlayerSearchingText, false);
    inSearch = false;
    if (auto* client = menuPlayFab_Controller.Get()) {
        client->cancelRandomSearch();
    }
    // The overview stays locked until this routine has waited, so the unlock does not fall in the
    // same moment as the cancel click.
    StartRoutine(doDelayedEnableButtons());
}

engine::Routine RandomPlayerSearch_Controller::doDelayedEnableButtons() {
    co_await engine::WaitGameSeconds(unlockAfterSeconds);
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->enableButtons(false);
    }
}

// Unlike onCancel, this leaves the overview locked; the unlock comes with
// updateGameAfterNewGameStartedCallback.
void RandomPlayerSearch_Controller::onContinue() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
    showRandomPlayerMenu(false);
    showRandomPlayerFound(false, "");
    inSearch = false;
    // The icon sits one order above its veil, here and when both are put back, so it is drawn over
    // it.
    SetLayer(loadingIcon, "RandomSearchMenu", 7);
    SetLayer(loadingGrey, "RandomSearchMenu", 6);
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        // The flags are playerSearch and randomSearch, in that order, so this marks the new game
        // as coming from the random search.
        overview->updateGameAfterNewGameStarted(false, true);
    }
}

// Undoes what onContinue set up: the loading parts return to the overview's own layer and the
// overview takes touches again.
void RandomPlayerSearch_Controller::updateGameAfterNewGameStartedCallback() {
    SetLayer(loadingIcon, "MultiPlayerMenu", 1);
    SetLayer(loadingGrey, "MultiPlayerMenu", 0);
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->enableButtons(false);
    }
}

void RandomPlayerSearch_Controller::ShowConnectionError() {
    Marrowgate::UI::Raise(GetRuntime(),
                          Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
    // Both states are switched off, whichever was showing when the connection failed.
    showRandomPlayerMenu(false);
    showRandomPlayerFound(false, "");
}
