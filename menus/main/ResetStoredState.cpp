/*
 * Wipes the stored preferences, ends the online session and reloads the menu, in that order. The
 * sign-out goes through the authentication controller if it is ready, otherwise directly through
 * the cloud services.
 */
#include "menus/main/ResetStoredState.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "menus/common/MenuServices.h"
#include "menus/main/AuthenticationSignOut.h"
#include "platform/PreferencesStore.h"
#include "platform/cloud/CloudServices.h"

namespace Marrowgate::UI {

namespace {

// Returns whether the controller signed the user out.
bool SignOutThroughController(engine::Runtime& runtime) {
    auto* controller = runtime.Find<AuthenticationSignOut>();
    if (controller == nullptr) {
        return false;
    }
    if (controller->IsSetUp()) {
        controller->SignOut();
        return true;
    }
    // The account is forgotten, but false still goes back to the caller so that it clears the
    // cloud session too.
    controller->ForgetAccount();
    return false;
}

// The cloud services restore the last user at their next start unless told to forget it.
void ForgetPersistedSession(engine::Runtime& runtime) {
    auto* services = runtime.Find<platform::cloud::CloudServices>();
    if (services == nullptr) {
        return;
    }
    if (std::shared_ptr<platform::cloud::Auth> auth = services->DefaultAuth()) {
        auth->SignOut();
    }
}

}  // namespace

void ResetStoredState(engine::Runtime& runtime) {
    platform::PreferencesStore& preferences = Preferences(runtime);
    // Done and saved outside the try block, so an exception from the sign-out cannot keep the
    // preferences from being deleted.
    preferences.DeleteAll();
    preferences.Save();
    try {
        if (!SignOutThroughController(runtime)) {
            ForgetPersistedSession(runtime);
        }
    } catch (const std::exception& error) {
        runtime.Log().Error(std::string("Reset: the sign-out failed: ") + error.what());
    }
    // Reached after a logged failure as well, so the menu starts again from the emptied
    // preferences.
    LoadScene(runtime, "Menu");
}

}  // namespace Marrowgate::UI
