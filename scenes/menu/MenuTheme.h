#pragma once

#include "engine/Component.h"
#include "engine/ui/UiFramework.h"

namespace zumbra::scenes::menu {

// The menu scene's look in the light or dark theme: on "DarkMode" and "LightMode" every picture
// of the scene (popup templates and open popups included) whose sprite has a twin of the other
// theme ("_light" / "_dark") takes the twin, and the panel ink of every label follows. It starts
// in the stored "DarkMode" choice of the options, or in the device's night mode when none is
// stored; a stored choice stays on screen whatever the theme controller later sends for the
// device (checked every frame, after the theme controller's own step).
class MenuTheme : public engine::Component {
public:
    void Apply(bool dark);
    [[nodiscard]] bool Dark() const { return dark_; }

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Update() override;

private:
    engine::ui::UiFramework::ListenerId listener_ = 0;
    bool dark_ = false;
};

}  // namespace zumbra::scenes::menu
