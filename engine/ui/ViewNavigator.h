#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {

class Button;

// Scene data that shows and hides views (screens) on navigation messages: each binding names a
// message, a view object and whether the message activates or deactivates it. Bindings run in
// the order bound. Listens while active, so it lives on an object that stays active (the
// canvas), not on a view it switches off.
class ViewNavigator : public Cloneable<ViewNavigator> {
public:
    void Bind(std::string message, GameObject& view, bool active);
    void Receive(std::string_view message);
    void RemapReferences(const CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;

private:
    struct Binding {
        std::string message;
        Handle<GameObject> view;
        bool active = true;
    };
    std::vector<Binding> bindings_;
};

// Scene data: a tap on the button sends the navigation message (bound, so template copies keep
// it).
void BindNavigation(Button& button, std::string message);

}  // namespace engine::ui
