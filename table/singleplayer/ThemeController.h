#pragma once

#include "engine/Component.h"

namespace Marrowgate::Controllers {

// Follows the device's night mode: when it starts, on its third frame and whenever the app
// resumes or gains focus it sets StaticValues::themeFlag from the night-mode query (MyPlugin)
// and sends "DarkMode" or "LightMode"; it is the only writer of the flag. On resume and focus
// it also re-skins the live table (GameController::Instance), if there is one. It sets the
// target frame rate to 60 when it starts.
class ThemeController : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int FollowFrame = 3;

    int frame = 1;

protected:
    void Start() override;
    void Update() override;
    void ApplicationPause(bool paused) override;
    void ApplicationFocus(bool focused) override;

private:
    // Flag from the query, then the navigation message of the theme.
    void FollowDevice();
    void FollowDeviceAndReSkin();
};

}  // namespace Marrowgate::Controllers
