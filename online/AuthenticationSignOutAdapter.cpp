/*
 * Forwards the menu's sign-out calls to the authentication controller, resolving the handle anew
 * on each call. With the controller gone, IsSetUp answers false and ForgetAccount, like signing
 * out, has no effect.
 */
#include "online/AuthenticationSignOutAdapter.h"

#include "online/FirebaseAuthController.h"

namespace Marrowgate::Controllers::FirebaseControllers {

bool AuthenticationSignOutAdapter::IsSetUp() const {
    const FirebaseAuthController* controller = controller_.Get();
    return controller != nullptr && controller->IsSetUp();
}

void AuthenticationSignOutAdapter::SignOut() {
    if (FirebaseAuthController* controller = controller_.Get()) {
        controller->SignOut();
    }
}

void AuthenticationSignOutAdapter::ForgetAccount() {
    if (FirebaseAuthController* controller = controller_.Get()) {
        controller->ForgetAccount();
    }
}

}  // namespace Marrowgate::Controllers::FirebaseControllers
