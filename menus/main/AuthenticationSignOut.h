#pragma once

namespace Marrowgate::UI {

// The run's authentication controller as the main menu's reset reaches it: the online layer
// installs its controller's adapter into the runtime (runtime.Set<AuthenticationSignOut>) when the
// controller is made, and removes it when the controller goes. Without one the reset still
// clears every stored sign-in state it can reach on its own.
class AuthenticationSignOut {
public:
    AuthenticationSignOut() = default;
    AuthenticationSignOut(const AuthenticationSignOut&) = delete;
    AuthenticationSignOut& operator=(const AuthenticationSignOut&) = delete;
    virtual ~AuthenticationSignOut() = default;

    // The controller finished its set-up (the services' check succeeded), so signing out is safe.
    [[nodiscard]] virtual bool IsSetUp() const = 0;
    // Signs the user out; also forgets the remembered account and its protected credential.
    virtual void SignOut() = 0;
    // Forgets the remembered account and its protected credential without signing out (for a
    // controller that has not finished its set-up).
    virtual void ForgetAccount() = 0;
};

}  // namespace Marrowgate::UI
