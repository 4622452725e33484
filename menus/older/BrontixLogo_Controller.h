#pragma once

#include "engine/Component.h"

// The maker's logo on the older menu: a tap opens the feedback mail.
class BrontixLogo_Controller : public engine::Component {
public:
    // Bound to the logo's button: the click sound, then the feedback mail link.
    void OnClick();
};
