/*
 * Shows and hides popups through the attached registry and passes navigation messages on to view
 * navigators and listeners. Both show calls end in Show, which logs a missing registry or unknown
 * name and returns null. PopupHidden moves the queue on by one name once no queued popup is open.
 * The registry and navigators are held by handles, so they are looked up again at each use, and
 * calls out of this class run over copies of its lists.
 */
#include "engine/ui/UiFramework.h"

#include "engine/Runtime.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/ViewNavigator.h"

namespace engine::ui {

Popup* UiFramework::Show(std::string_view name, bool queued) {
    PopupRegistry* registry = registry_.Get();
    if (registry == nullptr) {
        runtime_->Log().Warning("UI: no popup registry in scene \"" +
                                runtime_->Scenes().ActiveSceneName() + "\"; popup \"" +
                                std::string(name) + "\" not shown");
        return nullptr;
    }
    if (!registry->Has(name)) {
        runtime_->Log().Warning("UI: no popup named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return registry->Create(name, queued);
}

Popup* UiFramework::ShowPopupOutOfQueue(std::string_view name) {
    return Show(name, false);
}

// Without a registry the name isn't queued but goes on to Show, which logs the problem. A waiting
// name is looked up in the registry only when its turn comes.
void UiFramework::ShowPopup(std::string_view name) {
    PopupRegistry* registry = registry_.Get();
    if (registry != nullptr && HasVisibleQueuedPopup()) {
        registry->Queue().emplace_back(name);
        return;
    }
    Show(name, true);
}

bool UiFramework::HasVisibleQueuedPopup() const {
    for (const Popup* popup : OpenPopups()) {
        if (popup->IsQueued()) {
            return true;
        }
    }
    return false;
}

// The list is a snapshot, so a popup shown from the queue while this loop runs is not hidden with
// the others.
void UiFramework::HideQueuedPopup() {
    for (Popup* popup : OpenPopups()) {
        if (popup->IsQueued()) {
            popup->Hide();
        }
    }
}

void UiFramework::HidePopup(std::string_view name) {
    for (Popup* popup : OpenPopups(name)) {
        popup->Hide();
    }
}

std::vector<Popup*> UiFramework::OpenPopups(std::string_view name) const {
    const PopupRegistry* registry = registry_.Get();
    if (registry == nullptr) {
        return {};
    }
    // A copy, so callers can hide popups while walking it even if that changes the registry's
    // list.
    std::vector<Popup*> open = registry->Open();
    if (!name.empty()) {
        std::erase_if(open, [name](const Popup* popup) { return popup->Name() != name; });
    }
    return open;
}

// Popups shown out of queue don't move the queue, and neither does a queued one while another
// queued popup is still open.
void UiFramework::PopupHidden(const Popup& popup) {
    PopupRegistry* registry = registry_.Get();
    if (!popup.IsQueued() || registry == nullptr || HasVisibleQueuedPopup() ||
        registry->Queue().empty()) {
        return;
    }
    // Copied before the pop, which destroys the string in the queue.
    const std::string next = registry->Queue().front();
    registry->Queue().pop_front();
    Show(next, true);
}

void UiFramework::Navigate(std::string_view message) {
    std::erase_if(navigators_, [](const Handle<ViewNavigator>& handle) { return !handle; });
    // Receive may attach or detach navigators as it switches views; the copy keeps this loop
    // valid, and Get skips those destroyed on the way.
    const std::vector<Handle<ViewNavigator>> navigators = navigators_;
    for (const Handle<ViewNavigator>& navigator : navigators) {
        if (ViewNavigator* target = navigator.Get()) {
            target->Receive(message);
        }
    }
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        listener.call(message);
    }
}

UiFramework::ListenerId UiFramework::AddNavigationListener(
    std::function<void(std::string_view)> listener) {
    // Ids count up from 1, so 0 can serve a caller as "no listener".
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
}

void UiFramework::RemoveNavigationListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void UiFramework::Attach(PopupRegistry& registry) {
    registry_ = &registry;
}

void UiFramework::Detach(PopupRegistry& registry) {
    // Only the current registry can clear the slot: if a new scene's registry attaches before the
    // old one detaches, the new one stays.
    if (registry_.Get() == &registry) {
        registry_.Reset();
    }
}

void UiFramework::Attach(ViewNavigator& navigator) {
    navigators_.emplace_back(&navigator);
}

void UiFramework::Detach(ViewNavigator& navigator) {
    std::erase_if(navigators_, [&navigator](const Handle<ViewNavigator>& handle) {
        return !handle || handle.Get() == &navigator;
    });
}

}  // namespace engine::ui
