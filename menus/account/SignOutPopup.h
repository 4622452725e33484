#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"

namespace Marrowgate::UI::Popups {

// "PopupSignOut", opened by the lobby's sign-out button: confirms with SignOutEvent (the lobby
// forgets the account, the coordinator signs out and in anonymously), or cancels.
class SignOutPopup : public engine::Cloneable<SignOutPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> title;
    engine::Handle<engine::ui::Label> signOut;
    engine::Handle<engine::ui::Label> cancel;

    void SignOutButtonClicked();
    void CancelButtonClicked();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;

private:
    bool done_ = false;
};

}  // namespace Marrowgate::UI::Popups
