#pragma once

#include "engine/Handle.h"
#include "menus/main/AuthenticationSignOut.h"

namespace Marrowgate::Controllers::FirebaseControllers {

class FirebaseAuthController;

// The authentication controller as the main menu's reset reaches it. Holds the controller
// weakly: once it has gone, signing out does nothing.
class AuthenticationSignOutAdapter final : public Marrowgate::UI::AuthenticationSignOut {
public:
    explicit AuthenticationSignOutAdapter(engine::Handle<FirebaseAuthController> controller)
        : controller_(controller) {}

    [[nodiscard]] bool IsSetUp() const override;
    void SignOut() override;
    void ForgetAccount() override;

    [[nodiscard]] bool Serves(const FirebaseAuthController* controller) const {
        return controller_.Get() == controller;
    }

private:
    engine::Handle<FirebaseAuthController> controller_;
};

}  // namespace Marrowgate::Controllers::FirebaseControllers
