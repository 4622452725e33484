#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {

class Popup;

// A scene's popup templates by name (scene data), and the popups open in that scene. Templates
// are inactive objects carrying a Popup; copies go under `container` (the template's parent
// unless set), the newest last, so the newest draws on top. While active it is its scene's
// registry in the runtime's UiFramework.
class PopupRegistry : public Component {
public:
    // Replaces a template already registered under this name.
    void Register(std::string name, GameObject& popupTemplate);
    void SetContainer(GameObject* container) { container_ = container; }
    [[nodiscard]] bool Has(std::string_view name) const;

    // Framework side.
    [[nodiscard]] Popup* Create(std::string_view name, bool queued);
    [[nodiscard]] std::vector<Popup*> Open() const;
    std::deque<std::string>& Queue() { return queue_; }

protected:
    void BecameActive() override;
    void BecameInactive() override;

private:
    struct Entry {
        std::string name;
        Handle<GameObject> popupTemplate;
    };

    std::vector<Entry> templates_;
    Handle<GameObject> container_;
    std::vector<Handle<Popup>> open_;
    std::deque<std::string> queue_;
};

}  // namespace engine::ui
