#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "menus/olderonline/OverviewBox.h"

class MenuPlayFab_Controller;
class MultiPlayerMenu_Controller;

// The overview's random-opponent button: it locks the overview, shows the waiting panel and,
// 1.5 s later, asks the client for a random opponent; the panel's cancel closes it (the overview
// unlocks 0.25 s later) and its continue, once an opponent was found, starts the game.
class RandomPlayerSearch_Controller : public OverviewBox {
public:
    using Object = engine::Handle<engine::GameObject>;

    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;
    engine::Handle<MenuPlayFab_Controller> menuPlayFab_Controller;
    // Veil, waiting animation, cancel button (with its image), cancel text, panel picture, found
    // text and name, continue button (its first child its text), the no-one-searching text.
    Object randomPlayerMenuGrey, randomPlayerMenuLoading, randomPlayerMenuCancelButton,
        randomPlayerMenuCancelText, randomPlayerMenuBackground, randomPlayerMenuFoundPlayerText,
        randomPlayerMenuFoundPlayerName, randomPlayerMenuContinueButton;
    bool inSearch = true;
    Object loadingIcon, loadingGrey, connectionError_Controller, randomPlayerNoPlayerSearchingText;

    static constexpr double askAfterSeconds = 1.5;
    static constexpr double unlockAfterSeconds = 0.25;

    // Adds onCancel and onContinue to the panel's buttons.
    void AttachButtons();

    [[nodiscard]] engine::Routine serachForRandomPlayer(bool existedBefore);
    void showRandomPlayerMenu(bool val);
    void showRandomPlayerFound(bool val, const std::string& name);
    void showNoPlayerSearching(bool val);
    void onCancel();
    void onContinue();
    [[nodiscard]] engine::Routine doDelayedEnableButtons();
    void updateGameAfterNewGameStartedCallback();
    void ShowConnectionError();
    [[nodiscard]] bool isInSearch() const { return inSearch; }

protected:
    void OnTap() override;
};
