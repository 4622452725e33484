#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class Popup;
class PopupRegistry;
class ViewNavigator;

// The UI framework of a runtime (runtime.Get<UiFramework>()): popups by name through the active
// scene's PopupRegistry, and named navigation messages.
//
// Popups. A show out of queue makes a fresh copy of the template and activates it before it
// returns, so the popup's handlers are in place for the fill event raised right after. Several
// popups of one name may be open. A hide by name hides every showing or visible popup of that
// name (a hiding or hidden one is left alone, so hiding is idempotent). The queued show shows a
// popup only while no queued popup is open; otherwise the name waits, and is shown when the open
// queued popup has hidden. An unknown name, or a scene without a registry, shows nothing and
// logs it.
//
// Navigation. A message reaches the active view navigators (which activate and deactivate views
// by scene data), then the listeners, each in the order added.
class UiFramework {
public:
    using ListenerId = std::uint64_t;

    explicit UiFramework(Runtime& runtime) : runtime_(&runtime) {}
    UiFramework(const UiFramework&) = delete;
    UiFramework& operator=(const UiFramework&) = delete;

    Popup* ShowPopupOutOfQueue(std::string_view name);
    void ShowPopup(std::string_view name);
    void HidePopup(std::string_view name);
    [[nodiscard]] bool HasVisibleQueuedPopup() const;
    void HideQueuedPopup();
    // Showing and visible popups, of one name or of all.
    [[nodiscard]] std::vector<Popup*> OpenPopups(std::string_view name = {}) const;

    void Navigate(std::string_view message);
    ListenerId AddNavigationListener(std::function<void(std::string_view)> listener);
    void RemoveNavigationListener(ListenerId id);

    // Registry and view side.
    void Attach(PopupRegistry& registry);
    void Detach(PopupRegistry& registry);
    void Attach(ViewNavigator& navigator);
    void Detach(ViewNavigator& navigator);
    void PopupHidden(const Popup& popup);
    [[nodiscard]] PopupRegistry* Registry() const { return registry_.Get(); }

private:
    Popup* Show(std::string_view name, bool queued);

    struct Listener {
        ListenerId id;
        std::function<void(std::string_view)> call;
    };

    Runtime* runtime_;
    Handle<PopupRegistry> registry_;
    std::vector<Handle<ViewNavigator>> navigators_;
    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine::ui
