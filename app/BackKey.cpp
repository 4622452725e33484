/*
 * Answers the back key by clicking a button that the scene already has, so that the button's own
 * handlers do the work. An open popup takes the key first; the active scene objects are searched
 * only when none is open. Buttons are found by object name, so renaming them in the scene data
 * changes what the key does.
 */
#include "app/BackKey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"

namespace zumbra::app {
namespace {

// The scene data's names for what closes a popup and what leaves a screen.
constexpr std::array<std::string_view, 3> kPopupCloseButtons{"CancelButton", "FinishBackButton",
                                                             "BackButton"};
constexpr std::string_view kScreenBackButton = "BackButton";

engine::ui::Button* Pressable(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::ui::Button>();
    return button != nullptr && button->ActiveAndEnabled() && button->IsInteractable() ? button
                                                                                       : nullptr;
}

// The first pressable button named one of `names` among the active objects below `root`.
template <class Names>
engine::ui::Button* ButtonBelow(engine::GameObject& root, const Names& names) {
    // Searches depth first in child order; the order of `names` gives no priority, and `root`
    // itself is not tested. An inactive child hides its whole subtree, while a match that cannot
    // be pressed is still searched below.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = *root.Child(i);
        if (!child.ActiveSelf()) {
            continue;
        }
        if (std::ranges::find(names, child.Name()) != std::ranges::end(names)) {
            if (engine::ui::Button* button = Pressable(child)) {
                return button;
            }
        }
        if (engine::ui::Button* button = ButtonBelow(child, names)) {
            return button;
        }
    }
    return nullptr;
}

void Back(engine::Runtime& runtime) {
    const auto open = runtime.Get<engine::ui::UiFramework>().OpenPopups();
    if (!open.empty()) {
        // The newest popup draws on top.
        engine::ui::Popup& top = *open.back();
        if (engine::ui::Button* close = ButtonBelow(top.Owner(), kPopupCloseButtons)) {
            close->Click();
        } else {
            top.Hide();
        }
        return;
    }
    engine::ui::Button* back = nullptr;
    runtime.Scenes().VisitActive([&back](engine::GameObject& object) {
        if (object.Name() == kScreenBackButton) {
            back = Pressable(object);
        }
        // True once a pressable button is found; an object with the right name that cannot be
        // pressed leaves `back` null.
        return back != nullptr;
    });
    // The click waits until the visit is over, so whatever it sets off runs outside the walk
    // through the objects.
    if (back != nullptr) {
        back->Click();
    }
}

}  // namespace

void InstallBackKey(engine::Runtime& runtime) {
    runtime.SetBackKeyHandler([&runtime] { Back(runtime); });
}

}  // namespace zumbra::app
