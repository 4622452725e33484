#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "foundation/events/AccountEvents.h"

// "PopupNewAccountForm": the display name, checked with the game server 1.5 s of game time after
// typing stops (one check per pause, for the name without its outer blanks), and the country
// flag. The create button is on only after an answer that the checked name is free, and only
// for as long as the field still holds that name. Create hands the name and the flag to the
// online coordinator (SetPlayerNameEvent) and stores the flag; it needs a signed-in user.
class NewAccountFormPopup : public engine::Cloneable<NewAccountFormPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::InputField> playerName;
    engine::Handle<engine::ui::Button> createButton;
    engine::Handle<engine::ui::Label> buttonText;
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Image> flag;
    engine::Handle<engine::GameObject> countrySelect;
    engine::Handle<engine::GameObject> countryCotainer;
    engine::Handle<engine::GameObject> countryObject;
    std::vector<const engine::Sprite*> dropOptions;
    engine::Handle<engine::ui::Label> titleText;
    engine::Handle<engine::ui::Label> explainingText;
    engine::Handle<engine::ui::Label> createButtonText;
    engine::Handle<engine::ui::Label> flagText;
    float waitTime = 1.5f;
    // Whether a user is signed in (scene data: the authentication controller; none: signed in).
    std::function<bool()> isSignedIn;

    float time = 2.0f;
    bool requestSent = false;
    int selectedFlag = 0;

    // The typed name without leading and trailing blanks (character 32 only).
    [[nodiscard]] std::string GetName() const;

    void InputChanged();
    void OpenFlagSelect();
    void SelectFlag(int id);
    void Create();
    void Cancel();

    void UniqueNameResultHandler(
        const Marrowgate::EventManagement::GameEvents::UniqueNameResultEvent& eventDetails);

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;
    void Update() override;

private:
    void SetCreatable(bool creatable);

    // The name the last check asked about, while its answer is still to come.
    std::string checkedName_;
    int checksOutstanding_ = 0;
};
