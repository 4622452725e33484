/*
 * Copies the text of both fields into strings of its own, reading a null field as empty text, and
 * passes them on only when a callback is set.
 */
#include "menus/account/AccountRequest.h"

#include "engine/ui/InputField.h"

namespace Marrowgate::UI {

AccountRequest AccountRequest::FromFields(const engine::ui::InputField* emailField,
                                          const engine::ui::InputField* passwordField) {
    return {emailField == nullptr ? std::string() : emailField->Text(),
            passwordField == nullptr ? std::string() : passwordField->Text()};
}

void AccountRequest::Remember(const RememberAccountCall& rememberAccount) const {
    if (rememberAccount) {
        rememberAccount(email, password);
    }
}

}  // namespace Marrowgate::UI
