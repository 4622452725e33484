#pragma once

#include <functional>
#include <string>

namespace engine::ui {
class InputField;
}

namespace Marrowgate::UI {

// The authentication controller's RememberAccount(email, password), as scene data hands it to
// the sign-in and sign-up popups; empty when the run has no authentication controller.
using RememberAccountCall = std::function<void(const std::string&, const std::string&)>;

// What a sign-in or sign-up popup sent, kept (in memory only) until its answer comes, so the
// account remembered is the one the answer is for, whatever the fields hold by then.
struct AccountRequest {
    std::string email;
    std::string password;

    [[nodiscard]] static AccountRequest FromFields(const engine::ui::InputField* emailField,
                                                   const engine::ui::InputField* passwordField);
    void Remember(const RememberAccountCall& rememberAccount) const;
};

}  // namespace Marrowgate::UI
