/*
 * Looks up popup templates by name, makes copies of them and tracks those copies through handles.
 * Being active ties the registry to the UI framework: it attaches on activation and detaches on
 * deactivation.
 */
#include "engine/ui/PopupRegistry.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"

namespace engine::ui {

void PopupRegistry::Register(std::string name, GameObject& popupTemplate) {
    for (Entry& entry : templates_) {
        if (entry.name == name) {
            entry.popupTemplate = &popupTemplate;
            return;
        }
    }
    templates_.push_back({std::move(name), &popupTemplate});
}

bool PopupRegistry::Has(std::string_view name) const {
    for (const Entry& entry : templates_) {
        // An entry outlives its template, so the handle is tested as well as the name.
        if (entry.name == name && entry.popupTemplate) {
            return true;
        }
    }
    return false;
}

Popup* PopupRegistry::Create(std::string_view name, bool queued) {
    // Drops handles of destroyed popups on each creation, which keeps the list from growing with
    // every show.
    std::erase_if(open_, [](const Handle<Popup>& handle) { return !handle; });
    for (const Entry& entry : templates_) {
        GameObject* original = entry.popupTemplate.Get();
        if (entry.name != name || original == nullptr) {
            continue;
        }
        if (original->GetComponent<Popup>() == nullptr) {
            GetRuntime().Log().Error("UI: the template of popup \"" + entry.name +
                                     "\" has no Popup component");
            return nullptr;
        }
        // Without a live container the copy becomes a sibling of its template.
        GameObject* parent = container_ ? container_.Get() : original->Parent();
        GameObject& copy = Instantiate(*original, parent);
        Popup* popup = copy.GetComponent<Popup>();
        // Must precede activation, so the copy first becomes active with its starting alpha and
        // scale already applied.
        popup->BeginShow(entry.name, queued);
        open_.emplace_back(popup);
        copy.SetActive(true);
        return popup;
    }
    return nullptr;
}

std::vector<Popup*> PopupRegistry::Open() const {
    std::vector<Popup*> open;
    for (const Handle<Popup>& handle : open_) {
        // A popup that is hiding still has a live handle but is left out; the rest keep their
        // creation order, oldest first.
        if (Popup* popup = handle.Get(); popup != nullptr && popup->IsOpen()) {
            open.push_back(popup);
        }
    }
    return open;
}

void PopupRegistry::BecameActive() {
    GetRuntime().Get<UiFramework>().Attach(*this);
}

void PopupRegistry::BecameInactive() {
    GetRuntime().Get<UiFramework>().Detach(*this);
}

}  // namespace engine::ui
