#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/Json.h"

class MenuPlayFab_Controller;
class MultiPlayerMenu_Controller;

namespace Brontix {

// The older lobby's loading overlay over "MainMenu": the veil and the running loading icon, with
// the four main buttons off while it shows. It asks the client whether the player's account
// exists and goes on from the client's answers: the games, or the new-account form (slid in from
// above the screen) with its error banner (slid down from above for 5 s). The form's buttons act
// only while the form is shown and no slide runs.
class MultiPlayerLoadingController : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    // Scene data.
    engine::Handle<engine::SpriteRenderer> multiPlayerGrey;
    Object loadingIcon;
    engine::Handle<engine::ui::Button> singlePlayerButton, multiPlayerButton, optionMenuButton,
        brontixLogo;
    Object newAccountForm;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::ui::Button> cancelButton, createButton;
    engine::Handle<engine::SpriteRenderer> newAccountFormBackground;
    engine::Handle<engine::ui::InputField> displayNameInputField;
    // Its first child's first child carries the banner's text label.
    Object errorMessageField;
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;
    bool isFormForNewAccountShown = false;
    bool isErrorMessageShown = false;
    int animationSpeed = 20;
    // The player's display name for the overview's header; set by the client.
    std::optional<std::string> DisplayName;
    engine::Handle<::MenuPlayFab_Controller> MenuPlayFab_Controller;

    static constexpr double formMinimumSeconds = 0.2;
    static constexpr double bannerSlideSeconds = 0.25;
    static constexpr double bannerHoldSeconds = 5.0;

    void SetShown(bool isShown);
    void CheckIfAccountExists();
    void CheckIfAccountExistsCallback(bool exists);
    void LoadGames();
    void GetGamesCallback();
    void GetDisplayNamesForOverviewCallback(const platform::Json& waitingGames,
                                            const platform::Json& openGames,
                                            const platform::Json& finishedGames);
    void ShowConnectionError();
    [[nodiscard]] engine::Routine ShowFormForNewAccount(engine::Vector3 newAccountFormPosition,
                                                        bool forCancel);
    [[nodiscard]] engine::Routine ShowErrorMessageRoutine(std::string message, bool doShow);
    void CancelButtonListener();
    void CreateButtonListener();
    void AddCancelButtonListener();
    void AddCreateButtonListener();

    // Where the form rests above the screen, and its place in the middle of it.
    [[nodiscard]] engine::Vector3 FormRestingPlace() const;
    [[nodiscard]] engine::Vector3 FormShownPlace() const;
    [[nodiscard]] bool FormSliding() const { return formSliding_; }

protected:
    void Start() override;

private:
    void PlayClick();
    void SetLoadingIconPicture(bool enabled);
    [[nodiscard]] float BannerHeight() const;

    bool formSliding_ = false;
};

}  // namespace Brontix
