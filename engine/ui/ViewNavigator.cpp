/*
 * Switches views on and off when a navigation message matches their bindings, and lets buttons
 * send such messages. A navigator is attached to the UI framework while active; a button's click
 * goes through Navigate there and comes back to Receive.
 */
#include "engine/ui/ViewNavigator.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFramework.h"

namespace engine::ui {

void ViewNavigator::Bind(std::string message, GameObject& view, bool active) {
    bindings_.push_back({std::move(message), &view, active});
}

void ViewNavigator::Receive(std::string_view message) {
    // Switching a view can run code that adds bindings, so a copy is walked. Every match applies,
    // so one message can hide one view and show another.
    const std::vector<Binding> bindings = bindings_;
    for (const Binding& binding : bindings) {
        if (binding.message == message) {
            if (GameObject* view = binding.view.Get()) {
                view->SetActive(binding.active);
            }
        }
    }
}

void ViewNavigator::RemapReferences(const CopyMap& map) {
    for (Binding& binding : bindings_) {
        binding.view = map.Remap(binding.view);
    }
}

void ViewNavigator::BecameActive() {
    GetRuntime().Get<UiFramework>().Attach(*this);
}

void ViewNavigator::BecameInactive() {
    GetRuntime().Get<UiFramework>().Detach(*this);
}

// The button is the listener's own target rather than a captured reference, so in a template copy
// the copied button is the source.
void BindNavigation(Button& button, std::string message) {
    button.OnClickEvent().AddBound<Button>(
        button, std::function<void(Button&)>([message = std::move(message)](Button& source) {
            source.GetRuntime().Get<UiFramework>().Navigate(message);
        }));
}

}  // namespace engine::ui
