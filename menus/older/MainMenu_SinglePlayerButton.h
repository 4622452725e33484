#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// The older menu's single-player button. Without a saved match it loads the older table at once;
// with one it slides the new-or-resume dialog up from below the screen. The dialog has four
// states: hidden, sliding in (every button off), shown (its three buttons on), sliding out (its
// buttons off); the four main buttons are off from the start of the slide in to the end of the
// slide out.
class MainMenu_SinglePlayerButton : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    // Scene data.
    Object singlePlayerDialogGrey, singlePlayerDialogBackground, singlePlayerDialogNewGameButton,
        singlePlayerDialogResumeButton, singlePlayerDialogCancelButton, optionMenuButton,
        brontixLogo, multiPlayerButton, background;
    int animationSpeed = 20;

    static constexpr double settlingSeconds = 0.2;

    void OnClick();
    void startNewGame();
    void resumeGame();
    void cancelDialog();
    [[nodiscard]] engine::Routine showSinglePlayerDialog();
    [[nodiscard]] engine::Routine hideSinglePlayerDialog();
    void enableButtons(bool val);

protected:
    void Start() override;

private:
    void PlayClick();
    void LoadTable();
    void EnableDialogButtons(bool enabled);
    // One frame of a slide toward `target`; true once the dialog has been put on it (within a
    // thousandth of the target on both axes, below the origin too, after the settling time).
    bool SlideStep(engine::Vector3 target, double elapsed);
};
