/*
 * Reveals a connection-error panel by enabling its pictures, texts and button, and leads the
 * player back to the menu. The event subscription lasts from BecameActive to BecameInactive; its
 * handler forwards to Show, which can also be called directly. GoBackToMenu then leaves by loading
 * another scene.
 */
#include "table/older/ConnectionErrorController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"

namespace Brontix {

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;

// Accepts null, so a component lookup can be passed straight in and an absent part of the panel is
// skipped.
void Enable(engine::Component* component) {
    if (component != nullptr) {
        component->SetEnabled(true);
    }
}

}  // namespace

void ConnectionErrorController::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&ConnectionErrorController::ShowConnectionErrorHandler>(this));
}

// Builds the same method-and-object listener as BecameActive; change both together so the removal
// still matches.
void ConnectionErrorController::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&ConnectionErrorController::ShowConnectionErrorHandler>(this));
}

void ConnectionErrorController::ShowConnectionErrorHandler(
    const Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent&) {
    Show();
}

void ConnectionErrorController::Show() {
    GetRuntime().Log().Info("HERE");
    Enable(BackgroundSpriteRenderer());
    Enable(SmileySpriteRenderer());
    Enable(ConnectionErrorText());
    if (engine::ui::Button* button = ConnectionErrorButton()) {
        Enable(button->Owner().GetComponent<engine::ui::Image>());
        // The caption must stay the button's first child, since it is found by position.
        if (engine::GameObject* caption = button->Owner().Child(0)) {
            Enable(caption->GetComponent<engine::ui::Label>());
        }
        button->SetEnabled(true);
    }
    Enable(ConnectionErrorGrey());
}

void ConnectionErrorController::GoBackToMenu() {
    engine::Runtime& runtime = GetRuntime();
    // The flag is set before the scene load; without a carrier the click sound and the load still
    // happen.
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Connection error panel")) {
        carrier->returnFromSinglePlayer = true;
    }
    runtime.Get<EventManager>().Raise(Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
        Marrowgate::Enums::SfxType::ButtonClick));
    runtime.Scenes().Load("MainMenu");
}

}  // namespace Brontix
