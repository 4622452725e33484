#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/olderonline/OlderOnlineClient.h"

class OlderTableController;

class Animation_Controller;
namespace Brontix {
class ConnectionErrorController;
class FinishFormController;
class GameOverviewController;
}  // namespace Brontix
namespace Marrowgate::UI {
class OlderLayout;
}

// The older table scene's driver, on the object "Main Camera". When the scene starts it fits the
// table picture to the screen, makes the table span [0, W] × [0, H] with the camera over its
// centre, lays out every fixed element as a share of W and H (each step reading the drawn sizes
// the steps before it left, so their order is binding), reads from the carrier which table
// follows and adds, wires and starts it. Every laid-out element is expected at scale 1.
//
// Without a carrier the table plays single player, with one warning. A carrier whose
// singlePlayer is false opens the older online table on the carrier's match document, with the
// carrier's names and identifiers and its older online client.
class Background_Controller : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;
    using Label = engine::Handle<engine::ui::Label>;
    using Picture = engine::Handle<engine::SpriteRenderer>;

    // Scene data.
    std::array<Object, 3> places;
    Object background, mCamera, cards, blackBorderLeft, blackBorderRight, playerPlaceBackground,
        enemyPlaceBackground, playerPlaceInformationBackground, enemyPlaceInformationBackground,
        stack, gameOverviewBackground, playerTotalScoreBackground, enemyTotalScoreBackground,
        playerPlaceCanvas, enemyPlaceCanvas;
    Label playerNameLabel, enemyNameLabel;
    Object playerTotalScoreLabel, enemyTotalScoreLabel, gameOverviewCardsLeftLabel,
        gameOverviewRoundLabel, gameOverviewTimeLabel, gameOverviewCanvas;
    std::array<Object, 5> playerScoreIcons, enemyScoreIcons;
    std::string playerNameText, enemyNameText;
    Object backArrow;
    engine::Handle<Animation_Controller> animation_Controller;
    Object dealerCoin, exampleCard, zumbraBanner;
    engine::Handle<Brontix::GameOverviewController> gameOverview_Controller;
    Object finishFormBackground, finishFormGrey, finishFormBanner, finishFormMedall,
        finishFormRematchButton, finishFormBackButton, finishFormVersus, finishFormEnemyName,
        finishFormPointsLabel, finishFormPoints;
    // The older online client on the carrier; online only.
    OlderOnlineClient menuPlayFab_Controller;
    engine::Handle<Brontix::FinishFormController> finishForm_Controller;
    Object playerPlaceDarkness, enemyPlaceDarkness;
    Picture playerNameTurnArrow, enemyNameTurnArrow;
    Object announcmentBanner, announcmentBannerRoundLabel, announcmentBannerGameLabel;
    engine::Handle<Brontix::ConnectionErrorController> connectionError_Controller;
    bool singlePlayer = true;
    Object quorvexAdBackground, quorvexAdvertisement, quorvexAdvertisementClose;

    void adjustBackground();
    void adjustBlackBorders();
    void setSinglePlayer();
    void moveBackground();
    // Every layout step, in order.
    void LayOut();
    void continueToGame();

    void setPlayerPlaceBackground();
    void setEnemyPlaceBackground();
    void setPlayerPlaceDarkness();
    void setEnemyPlaceDarkness();
    void setPlayerPlaceInformationBackground();
    void setEnemyPlaceInformationBackground();
    void setStack();
    void setGameOverviewBackground();
    void setPlayerTotalScoreBackground();
    void setEnemyTotalScoreBackground();
    void setPlayerScoreIcons();
    void setEnemyScoreIcons();
    void setGameOverviewCardsLeftLabel();
    void setGameOverviewRoundLabel();
    void setGameOverviewTimeLabel();
    void setPlayerTotalScoreLabel();
    void setEnemyTotalScoreLabel();
    void setPlayerNameTurnArrow();
    void setEnemyNameTurnArrow();
    void setPlayerNameLabel();
    void setEnemyNameLabel();
    void setBackArrow();
    void setDealerCoin();
    void setZumbraBanner();
    void setFinishFormGrey();
    void setFinishFormBackground();
    void setFinishFormBanner();
    void setFinishFormButtons();
    void setFinishFormMedall();
    void setFinishFormOverviewLabels();
    void setAnnouncmentBanner();
    void setAnnouncmentBannerGameLabel();
    void setAnnouncmentBannerRoundLabel();
    void setConnectionErrorBackground();
    void setConnectionErrorSmiley();
    void setConnectionErrorButton();
    void setConnectionErrorText();
    void setConnectionErrorGrey();
    void setFinishForm();
    void setQuorvexAdBackground();
    void setQuorvexAdvertisementClose();
    void setQuorvexAdvertisement();

protected:
    void Start() override;

private:
    [[nodiscard]] Marrowgate::UI::OlderLayout Layout();
    [[nodiscard]] float W() const;
    [[nodiscard]] float H() const;
    void ScoreIcons(const std::array<Object, 5>& icons, const Object& bar, float& side);
    void TotalScoreLabel(const Object& label, const Object& panel);
    void NameLabel(const Label& label, const Picture& arrow, const Object& bar,
                   const Object& canvas, float side, const std::string& text);
    void Fit(bool mobile);
    // The scene objects both older tables take, the advert controller and the header.
    void WireTable(OlderTableController& table);
    void WireHeader(Marrowgate::Abstract::PlayerGameControllerRef table);
    void continueToSinglePlayerGame();
    void continueToOnlineGame();

    // Canvas side lengths of the two sides' score-count labels, set by the score-icon steps.
    float sideP_ = 0.0F;
    float sideE_ = 0.0F;
};
