#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class TutorialMenu_Controller;
class MultiPlayerMenu_Controller;
namespace Brontix {
class MultiPlayerLoadingController;
}
namespace Marrowgate::Controllers {
class AdmobController;
}
namespace Marrowgate::UI {
class OlderLayout;
}

// The older main menu "MainMenu". Its start switches to full screen, fits the background to the
// platform, targets 60 frames per second, attaches to the carrier (creating it on the first visit
// of a run, with the first-start or review dialog when due), moves the background's lower left
// corner to the world origin with the camera over its centre, and lays out every panel of the
// scene from the background's drawn size. The four main buttons take no taps while a dialog is up.
//
// The carrier is never lost or doubled: it is created only when no object of its name exists, and
// gets an advert controller only when none is kept (the kept one is then the carrier's).
class MainMenu_Background_Controller : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    // Scene data, in the order the layout reads them. The older lobby's objects are laid out here
    // too; its components come with the older online client.
    Object background, singlePlayerButton, multiPlayerButton, brontixLogo, zumbraTitleLogo, mCamera,
        cornerShape;
    engine::Handle<Marrowgate::Controllers::AdmobController> admob_Controller;
    Object multiPlayerGrey, loadingIcon, newAccountFormBackground, newAccountForm,
        newAccountFormCancelButton, newAccountFormCreateButton, newAccountFormInputField,
        newAccountFormTitle, newAccountFormExplainingText, errorMessage, multiPlayerMenuBackground,
        multiPlayerMenuHeader, multiPlayerMenu, multiPlayerScrollView, multiPlayerScrollViewCanvas,
        multiPlayerMenuX, searchPlayerMenu, searchPlayerMenuBackground, searchPlayerMenuHeader,
        searchPlayerMenuCanvas, searchPlayerMenuTitle, serachPlayerMenuInputField,
        searchPlayerMenuSearchButton, searchInputBackground, searchBackArrow, noPlayerFound,
        randomMenuGrey, randomMenuBackground, randomMenuLoading, randomMenuNoPlayerSearchingText,
        randomMenuCancelButton, randomMenuCanvas, randomMenuContinueButton,
        randomMenuFoundPlayerText, randomMenuFoundPlayerName;
    Object optionMenuButton, connectionErrorBackground, connectionErrorSmiley, connectionErrorText,
        connectionErrorButton, connectionErrorGrey, optionMenuGrey, optionMenuBackground;
    std::array<Object, 8> optionMenuButtons;
    Object tutorialMenuBackground, tutorialMenuHeaderBackground, tutorialMenuHeaderText,
        tutorialMenuHeaderX, tutorialMenuScrollView, singlePlayerDialogGrey,
        singlePlayerDialogBackground, singlePlayerDialogNewGameButton,
        singlePlayerDialogResumeButton, singlePlayerDialogCancelButton, statisticsMenuBackground,
        statisticsMenuHeaderBackground, statisticsMenuHeaderText, statisticsMenuHeaderX,
        statisticsMenuScrollView, reviewGrey, reviewBackground, reviewText, reviewCancelButton,
        reviewButton, firstTimeDialogGrey, firstTimeDialogBackground, firstTimeDialogMessage,
        firstTimeDialogCancelButton, firstTimeDialogVideoButton, firstTimeDialogTutorialButton;
    engine::Handle<TutorialMenu_Controller> tutorialMenu_Controller;
    engine::Handle<Brontix::MultiPlayerLoadingController> multiPlayerLoading_Controller;
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;

    void adjustBackground();
    void adjustBlackBorders();
    void moveBackground();
    void controlMenuAfterReturn();

    void onFirstTimeVideoTutorialClick();
    void onFirstTimeRulesClick();
    void onFirstTimeCancelClick();
    void onReviewCancelButtonClick();
    void onReviewButtonClick();
    // Starts the invitation, as the options' invite button does, then closes the dialog.
    void onRecommendButtonClick();

    // The layout, one step each, in the order the start-up runs them.
    void setMultiPlayerGrey();
    void setNewAccountFormBackground();
    void setNewAccountFormCancelButton();
    void setNewAccountFormCreateButton();
    void setNewAccountFormInputField();
    void setNewAccountFormExplainingText();
    void setNewAccountFormTitle();
    void setErrorMessage();
    void setMultiPlayerMenuBackground();
    void setMultiPlayerMenuHeader();
    void setMultiPlayerScrollViewCanvas();
    void setMultiPlayerMenuX();
    void setMultiPlayerMenu();
    void setSearchPlayerMenuBackground();
    void setSearchPlayerMenuHeader();
    void setSearchPlayerMenuTitle();
    void setSearchPlayerMenuSearchButton();
    void setSearchInputBackground();
    void setSerachPlayerMenuInputField();
    void setSearchBackArrow();
    void setSearchPlayerMenu();
    void setConnectionErrorBackground();
    void setConnectionErrorSmiley();
    void setConnectionErrorButton();
    void setConnectionErrorText();
    void setConnectionErrorGrey();
    void setOptionMenuButtons();
    void setTutorialMenuHeaderText();
    void setSinglePlayerDialogGrey();
    void setSinglePlayerDialogBackground();
    void setSinglePlayerDialogButtons();
    void setStatisticsMenuHeaderText();
    void setStatisticsMenuScrollView();
    void setReviewGrey();
    void setReviewBackground();
    void setReviewText();
    void setReviewCancelButton();
    void setReviewButton();
    void setFirstTimeDialogCancel();
    void setVideoTutorialButton();
    void setTutorialButton();
    void setFirstTimeMessage();
    // Every step above, in that order.
    void LayOut();

protected:
    void Start() override;

private:
    void CreateCarrier();
    // The carrier's online client and this visit's lobby screens, pointed at each other.
    void ConnectOnlineClient(engine::GameObject& carrier);
    void ShowFirstTimeDialog();
    void CloseFirstTimeDialog();
    void ShowReviewDialog(int showDialog);
    void SetMainButtonsInteractable(bool interactable);
    void PlayClick();
    [[nodiscard]] Marrowgate::UI::OlderLayout Layout();
    [[nodiscard]] float W() const;
    [[nodiscard]] float H() const;
};
