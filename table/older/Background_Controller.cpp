/*
 * Fits the older table's picture to the screen, lays the table's parts out against that picture's
 * drawn size, and then creates and starts the table controller for a single-player or online
 * match. Start drives it in one pass: fit, choose the mode, move the picture so that its lower
 * left corner is the world origin, run the layout steps, hand over to the game. The layout steps
 * pass results on through the scene: a later step reads the drawn size and centre of objects that
 * earlier steps scaled and placed. The label sizes sideP_ and sideE_ are shared the same way, so
 * the order of the steps is part of the layout.
 */
#include "table/older/Background_Controller.h"

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/ui/OlderLayout.h"
#include "platform/DeviceServices.h"
#include "platform/cloud/Analytics.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/StackController.h"
#include "table/older/ConnectionErrorController.h"
#include "table/older/FinishFormController.h"
#include "table/older/GameOverviewController.h"
#include "table/older/SinglePlayerGame_Controller.h"
#include "table/olderonline/MultiPlayerGame_Controller.h"
#include "table/olderonline/Sync_Controller.h"
#include "table/singleplayer/SinglePlayerComputerLogic_Controller.h"
#include "table/storage/SavedMatchStore.h"

namespace {

using Marrowgate::UI::OlderLayout;
using Axis = OlderLayout::Axis;
using Object = Background_Controller::Object;
// Converts between world lengths and canvas sizes. The steps below treat a canvas size s as s * c
// / 2 in the world, which is why a wanted world length L is written as 2 * L / c.
constexpr float c = Marrowgate::UI::olderCanvasUnit;

// Falls back to a default-built set of texts while no StaticValues instance exists. The instance
// is asked for on each call, so one that appears later is used from then on.
const Marrowgate::Helpers::StaticTexts& Texts() {
    static const Marrowgate::Helpers::StaticTexts builtIn;
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    return values != nullptr ? static_cast<const Marrowgate::Helpers::StaticTexts&>(*values)
                             : builtIn;
}

// Turns a null component into a null object, so callers can pass on an unset handle without
// dereferencing it.
engine::GameObject* Of(const engine::Component* component) {
    return component == nullptr ? nullptr : &component->Owner();
}

// Reads the size as drawn at the moment of the call. Steps that scale an object and then place it
// by its own width must therefore call this after the scaling.
float Wd(const engine::GameObject* e) {
    return Marrowgate::UI::DrawnSize(e).x;
}
float Ht(const engine::GameObject* e) {
    return Marrowgate::UI::DrawnSize(e).y;
}
float X(const engine::GameObject* e) {
    return Marrowgate::UI::CentreOf(e).x;
}
float Y(const engine::GameObject* e) {
    return Marrowgate::UI::CentreOf(e).y;
}
// The scale serves as a divisor when canvas sizes are worked out, so a missing object counts as 1
// and not as 0.
float ScaleX(const engine::GameObject* e) {
    return e == nullptr ? 1.0F : e->Transform().LocalScale().x;
}
// Gives canvas units, unlike Wd, which gives world units. An object without a RectTransform counts
// as 0 wide.
float CanvasWidth(const engine::GameObject* e) {
    const auto* rect = e == nullptr ? nullptr : e->GetComponent<engine::ui::RectTransform>();
    return rect == nullptr ? 0.0F : rect->SizeDelta().x;
}

// Without device services the answer is false, so the table is then laid out with black borders as
// on a desktop.
bool OnPhone(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    return device != nullptr && (device->Platform() == platform::PlatformKind::Android ||
                                 device->Platform() == platform::PlatformKind::IPhone);
}

}  // namespace

// Builds a fresh helper for the caller, bound to the runtime's log. No layout state travels in it
// from step to step.
OlderLayout Background_Controller::Layout() {
    return OlderLayout(GetRuntime().Log());
}

// Once moveBackground has run, the picture spans 0 to W() and 0 to H(), so these sizes double as
// the coordinates of its right and top edges.
float Background_Controller::W() const {
    return Wd(background.Get());
}

float Background_Controller::H() const {
    return Ht(background.Get());
}

// The fit comes first because W() and H() follow the picture's scale. The mode must be known
// before LayOut, as several steps size things by singlePlayer, and the game starts last so that it
// finds the parts in place.
void Background_Controller::Start() {
    if (OnPhone(GetRuntime())) {
        adjustBackground();
    } else {
        adjustBlackBorders();
    }
    // These are the single-player defaults. setSinglePlayer overwrites both for an online match,
    // so they have to be set before it runs.
    enemyNameText = Texts().GetSinglePlayerEnemyNameString();
    playerNameText = Texts().GetSinglePlayerPlayerNameString();
    setSinglePlayer();
    moveBackground();
    LayOut();
    continueToGame();
}

// Scales the picture for the current screen size, with mobile choosing the rule. When no scale can
// be worked out, or the picture is missing, the error is logged, the scale stays as it was and the
// start goes on.
void Background_Controller::Fit(bool mobile) {
    const engine::Screen& screen = GetRuntime().Screen();
    const auto scale = Marrowgate::UI::OlderFitScale(
        mobile, Marrowgate::UI::DrawnSize(background.Get()),
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    if (scale && background) {
        background->Transform().SetLocalScale(*scale);
    } else {
        GetRuntime().Log().Error("Older table: the table picture has no size to fit; it stays");
    }
}

void Background_Controller::adjustBackground() {
    Fit(true);
    // Only the sprite renderers are switched off; the border objects stay active. An unset border
    // or one without a renderer is skipped.
    for (const Object* border : {&blackBorderLeft, &blackBorderRight}) {
        if (auto* picture = *border ? (*border)->GetComponent<engine::SpriteRenderer>() : nullptr) {
            picture->SetEnabled(false);
        }
    }
}

void Background_Controller::adjustBlackBorders() {
    Fit(false);
    OlderLayout layout = Layout();
    // The borders touch the picture from outside. With W() = 10 and borders 4 wide, the left one
    // is centred at -2 and covers -4 to 0, the right one at 12 and covers 10 to 14. This uses
    // sizes only, so it can run before the picture is moved.
    layout.Place(blackBorderLeft.Get(), -Wd(blackBorderLeft.Get()) / 2.0F, H() / 2.0F);
    layout.Place(blackBorderRight.Get(), W() + Wd(blackBorderRight.Get()) / 2.0F, H() / 2.0F);
}

void Background_Controller::setSinglePlayer() {
    engine::Runtime& runtime = GetRuntime();
    auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Older table");
    // A table opened without a carrier object is a single-player one. The online branch below can
    // therefore use carrier without a null check.
    singlePlayer = carrier == nullptr || carrier->singlePlayer;
    const char* screenName = singlePlayer ? "Singleplayer" : "Multiplayer";
    if (singlePlayer) {
        if (backArrow) {
            backArrow->AddComponent<SinglePlayerBackArrowController>();
        }
    } else {
        // A name the carrier does not have becomes empty; the single-player default is not kept.
        playerNameText = carrier->playerName.value_or("");
        enemyNameText = carrier->enemyName.value_or("");
        if (backArrow) {
            backArrow->AddComponent<MultiPlayerBackArrowController>();
        }
        // Kept here until continueToOnlineGame hands it to the online table.
        menuPlayFab_Controller = OlderOnlineClient::On(carrier->Owner());
    }
    // Nothing is logged when the gate gives no analytics object.
    if (auto* analytics = Marrowgate::Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogScreenView(screenName, screenName);
    }
}

// Centres the picture, the cards root and the camera on the same point, which puts the picture's
// lower left corner at the origin. The camera stays at z -10, in front of the table plane at z 0.
void Background_Controller::moveBackground() {
    const float w = W();
    const float h = H();
    for (const Object* object : {&background, &cards}) {
        if (*object) {
            (*object)->Transform().SetPosition({w / 2.0F, h / 2.0F, 0.0F});
        }
    }
    if (mCamera) {
        mCamera->Transform().SetPosition({w / 2.0F, h / 2.0F, -10.0F});
    }
}

void Background_Controller::LayOut() {
    // Runs the steps in order of dependency. The areas come before their information bars, the
    // bars before the stack and score panels, the score icons before the labels that use sideP_
    // and sideE_, and the turn arrows before the names. In the finish form the buttons and banner
    // come before the medal, and the medal before the labels. A new step belongs after those whose
    // objects it measures.
    for (auto step : {
             &Background_Controller::setPlayerPlaceBackground,
             &Background_Controller::setEnemyPlaceBackground,
             &Background_Controller::setPlayerPlaceDarkness,
             &Background_Controller::setEnemyPlaceDarkness,
             &Background_Controller::setPlayerPlaceInformationBackground,
             &Background_Controller::setEnemyPlaceInformationBackground,
             &Background_Controller::setStack,
             &Background_Controller::setGameOverviewBackground,
             &Background_Controller::setPlayerTotalScoreBackground,
             &Background_Controller::setEnemyTotalScoreBackground,
             &Background_Controller::setPlayerScoreIcons,
             &Background_Controller::setEnemyScoreIcons,
             &Background_Controller::setGameOverviewCardsLeftLabel,
             &Background_Controller::setGameOverviewRoundLabel,
             &Background_Controller::setGameOverviewTimeLabel,
             &Background_Controller::setPlayerTotalScoreLabel,
             &Background_Controller::setEnemyTotalScoreLabel,
             &Background_Controller::setPlayerNameTurnArrow,
             &Background_Controller::setEnemyNameTurnArrow,
             &Background_Controller::setPlayerNameLabel,
             &Background_Controller::setEnemyNameLabel,
             &Background_Controller::setBackArrow,
             &Background_Controller::setDealerCoin,
             &Background_Controller::setZumbraBanner,
             &Background_Controller::setFinishFormGrey,
             &Background_Controller::setFinishFormBackground,
             &Background_Controller::setFinishFormBanner,
             &Background_Controller::setFinishFormButtons,
             &Background_Controller::setFinishFormMedall,
             &Background_Controller::setFinishFormOverviewLabels,
             &Background_Controller::setAnnouncmentBanner,
             &Background_Controller::setAnnouncmentBannerGameLabel,
             &Background_Controller::setAnnouncmentBannerRoundLabel,
             &Background_Controller::setConnectionErrorBackground,
             &Background_Controller::setConnectionErrorSmiley,
             &Background_Controller::setConnectionErrorButton,
             &Background_Controller::setConnectionErrorText,
             &Background_Controller::setConnectionErrorGrey,
             &Background_Controller::setFinishForm,
             &Background_Controller::setQuorvexAdBackground,
             &Background_Controller::setQuorvexAdvertisementClose,
             &Background_Controller::setQuorvexAdvertisement,
         }) {
        (this->*step)();
    }
}

// Takes the bottom 35 % of the table. With H() = 10 the area is 3.5 high, centred at 1.75, and
// covers 0 to 3.5.
void Background_Controller::setPlayerPlaceBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* p = playerPlaceBackground.Get();
    layout.ToWidthAndHeight(p, W(), 0.35F * H());
    layout.Place(p, W() / 2.0F, Ht(p) / 2.0F);
}

// Takes the top 30 %. With H() = 10 the area is 3 high, centred at 8.5, and covers 7 to 10, which
// leaves 3.5 to 7 free between the two areas.
void Background_Controller::setEnemyPlaceBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* e = enemyPlaceBackground.Get();
    layout.ToWidthAndHeight(e, W(), 0.30F * H());
    layout.Place(e, W() / 2.0F, H() - Ht(e) / 2.0F);
}

// Copies the size and centre of the player's area, so it has to follow any change made to that
// area.
void Background_Controller::setPlayerPlaceDarkness() {
    OlderLayout layout = Layout();
    engine::GameObject* p = playerPlaceBackground.Get();
    layout.ToWidthAndHeight(playerPlaceDarkness.Get(), Wd(p), Ht(p));
    layout.Place(playerPlaceDarkness.Get(), X(p), Y(p));
}

void Background_Controller::setEnemyPlaceDarkness() {
    OlderLayout layout = Layout();
    engine::GameObject* e = enemyPlaceBackground.Get();
    layout.ToWidthAndHeight(enemyPlaceDarkness.Get(), Wd(e), Ht(e));
    layout.Place(enemyPlaceDarkness.Get(), X(e), Y(e));
}

void Background_Controller::setPlayerPlaceInformationBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* bar = playerPlaceInformationBackground.Get();
    // The player's area starts at y 0, so its height p is also its top edge. With p = 3.5 the bar
    // is 0.6125 high and covers 2.8875 to 3.5.
    const float p = Ht(playerPlaceBackground.Get());
    layout.ToWidthAndHeight(bar, W(), 0.175F * p);
    layout.Place(bar, W() / 2.0F, p - Ht(bar) / 2.0F);
}

void Background_Controller::setEnemyPlaceInformationBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* bar = enemyPlaceInformationBackground.Get();
    engine::GameObject* e = enemyPlaceBackground.Get();
    // Both bars are as tall as a share of the player's area.
    layout.ToWidthAndHeight(bar, W(), 0.175F * Ht(playerPlaceBackground.Get()));
    // Sits on the lower edge of the enemy's area, facing the free middle of the table. With that
    // edge at 7 and a bar 0.6125 high, the centre is 7.30625.
    layout.Place(bar, W() / 2.0F, Y(e) - Ht(e) / 2.0F + Ht(bar) / 2.0F);
}

// Centres the stack vertically between the table's bottom and the lower edge of the player's bar.
// It is 0.225 W() wide around 0.875 W(), so it ends at 0.9875 W(), just inside the right edge.
void Background_Controller::setStack() {
    OlderLayout layout = Layout();
    engine::GameObject* bar = playerPlaceInformationBackground.Get();
    layout.Uniform(stack.Get(), Axis::X, 0.225F * W());
    layout.Place(stack.Get(), 0.875F * W(), (Y(bar) - Ht(bar) / 2.0F) / 2.0F);
}

void Background_Controller::setGameOverviewBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* g = gameOverviewBackground.Get();
    float f = 0.0F;
    if (layout.Factor(g, Axis::Y, 0.25F * Ht(enemyPlaceBackground.Get()), f)) {
        // Single player stretches the panel to 1.5 times the height because it shows a third line,
        // the time, under the cards-left and round lines.
        layout.SetScale(g, f, singlePlayer ? 1.5F * f : f);
    }
    engine::GameObject* bar = enemyPlaceInformationBackground.Get();
    // t is the upper edge of the enemy's bar. The panel's centre lies 1 / 2.5, or 40 %, of the way
    // from there to the table's top: with t = 7.5 and H() = 10 that is 8.5. Its right edge meets
    // the table's.
    const float t = Y(bar) + Ht(bar) / 2.0F;
    layout.Place(g, W() - Wd(g) / 2.0F, t + (H() - t) / 2.5F);
}

// Fills the middle third of the bar. The name label uses the left third and the score icons the
// right third.
void Background_Controller::setPlayerTotalScoreBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* bar = playerPlaceInformationBackground.Get();
    layout.ToWidthAndHeight(playerTotalScoreBackground.Get(), Wd(bar) / 3.0F, Ht(bar));
    layout.Place(playerTotalScoreBackground.Get(), X(bar), Y(bar));
}

void Background_Controller::setEnemyTotalScoreBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* bar = enemyPlaceInformationBackground.Get();
    layout.ToWidthAndHeight(enemyTotalScoreBackground.Get(), Wd(bar) / 3.0F, Ht(bar));
    layout.Place(enemyTotalScoreBackground.Get(), X(bar), Y(bar));
}

// Lays out one side's five score icons with their count labels. The hierarchy is icon, then count
// label as its parent, then canvas as the label's parent; the canvas is reached through the first
// icon and is placed before the things inside it. The result in side is a label size in canvas
// units that later steps reuse.
void Background_Controller::ScoreIcons(const std::array<Object, 5>& icons, const Object& barObject,
                                       float& side) {
    OlderLayout layout = Layout();
    engine::GameObject* first = icons[0].Get();
    engine::GameObject* label = first != nullptr ? first->Parent() : nullptr;
    engine::GameObject* canvas = label != nullptr ? label->Parent() : nullptr;
    layout.Place(canvas, W() / 2.0F, H() / 2.0F);
    float factor = 0.0F;
    // The height comes from the player's bar for both sides, and the first icon's factor is
    // applied to all five. If it cannot be worked out, side keeps its former value and the icons
    // are not touched.
    if (!layout.Factor(first, Axis::Y, 0.45F * Ht(playerPlaceInformationBackground.Get()),
                       factor)) {
        return;
    }
    for (const Object& icon : icons) {
        layout.SetScale(icon.Get(), factor, factor);
    }
    engine::GameObject* bar = barObject.Get();
    const float w0 = Wd(first);
    const float h0 = Ht(first);
    // A canvas size that is drawn as wide as the first icon, by the same halving rule as with c
    // but with this canvas's own scale.
    side = 2.0F * w0 / ScaleX(canvas);
    // X(bar) + Wd(bar) / 3 is the middle of the bar's right third. With equal icons of width 1 the
    // first centre lies 2.15 left of it and the step is 1.05, so the third lies at -0.05 and the
    // fifth at 2.05: the row is centred to within a twentieth of an icon.
    float x = X(bar) + Wd(bar) / 3.0F - 2.0F * w0 - 3.0F * w0 / 20.0F;
    for (const Object& icon : icons) {
        engine::GameObject* count = icon ? icon->Parent() : nullptr;
        // The count label first: placing it moves its icon, which is placed after it.
        layout.CanvasSize(count, side, side);
        // The count goes below the bar's centre line and the icon above it. Each is offset by half
        // an icon height, so the icon's lower edge lies on that line.
        layout.Place(count, x, Y(bar) - h0 / 2.0F);
        layout.Place(icon.Get(), x, Y(bar) + h0 / 2.0F);
        x += Wd(icon.Get()) + w0 / 20.0F;
    }
}

void Background_Controller::setPlayerScoreIcons() {
    ScoreIcons(playerScoreIcons, playerPlaceInformationBackground, sideP_);
}

// Besides the enemy's name, sideE_ sizes the overview panel's lines and the total score labels of
// both sides, so this step has to precede them all.
void Background_Controller::setEnemyScoreIcons() {
    ScoreIcons(enemyScoreIcons, enemyPlaceInformationBackground, sideE_);
}

void Background_Controller::setGameOverviewCardsLeftLabel() {
    OlderLayout layout = Layout();
    engine::GameObject* g = gameOverviewBackground.Get();
    engine::GameObject* e = gameOverviewCardsLeftLabel.Get();
    layout.CanvasSize(e, 2.0F * 0.8F * Wd(g) / ScaleX(gameOverviewCanvas.Get()), sideE_);
    // Single player spreads three lines at +0.25, 0 and -0.25 of the panel's height; online play
    // has two, at +0.2 and -0.2. The offsets here and in the round and time steps belong together.
    layout.Place(e, X(g), Y(g) + (singlePlayer ? 0.25F : 0.2F) * Ht(g));
}

void Background_Controller::setGameOverviewRoundLabel() {
    OlderLayout layout = Layout();
    engine::GameObject* g = gameOverviewBackground.Get();
    engine::GameObject* e = gameOverviewRoundLabel.Get();
    layout.CanvasSize(e, 2.0F * 0.8F * Wd(g) / ScaleX(gameOverviewCanvas.Get()), sideE_);
    layout.Place(e, X(g), singlePlayer ? Y(g) : Y(g) - 0.2F * Ht(g));
}

// Online the time label is left exactly as the scene has it; only single player enables and places
// it.
void Background_Controller::setGameOverviewTimeLabel() {
    if (!singlePlayer) {
        return;
    }
    OlderLayout layout = Layout();
    engine::GameObject* g = gameOverviewBackground.Get();
    engine::GameObject* e = gameOverviewTimeLabel.Get();
    if (auto* text = e != nullptr ? e->GetComponent<engine::ui::Label>() : nullptr) {
        text->SetEnabled(true);
    }
    layout.CanvasSize(e, 2.0F * 0.8F * Wd(g) / ScaleX(gameOverviewCanvas.Get()), sideE_);
    layout.Place(e, X(g), Y(g) - 0.25F * Ht(g));
}

// Splits the panel between the number and its caption. Measured from the centre in panel widths,
// the number covers -0.5 to -0.2 and the caption -0.15 to 0.5, leaving a gap of 0.05. The sizes
// use c and not the canvas's own scale.
void Background_Controller::TotalScoreLabel(const Object& labelObject, const Object& panelObject) {
    OlderLayout layout = Layout();
    engine::GameObject* label = labelObject.Get();
    engine::GameObject* t = panelObject.Get();
    layout.CanvasSize(label, 2.0F * 0.3F * Wd(t) / c, 2.1F * sideE_);
    layout.Place(label, X(t) - 0.35F * Wd(t), Y(t));
    // The caption is the label's first child, so it is placed after the label, whose move would
    // otherwise carry it along.
    engine::GameObject* caption = label != nullptr ? label->Child(0) : nullptr;
    layout.CanvasSize(caption, 2.0F * 0.65F * Wd(t) / c, sideE_);
    layout.Text(caption, Texts().GetPointsString());
    layout.Place(caption, X(t) + 0.175F * Wd(t), Y(t) - 0.1F * Ht(t));
}

void Background_Controller::setPlayerTotalScoreLabel() {
    TotalScoreLabel(playerTotalScoreLabel, playerTotalScoreBackground);
}

void Background_Controller::setEnemyTotalScoreLabel() {
    TotalScoreLabel(enemyTotalScoreLabel, enemyTotalScoreBackground);
}

// Half as high as the bar, with its left edge on the table's. The name label takes its free space
// from the arrow's drawn width, so the arrow has to be scaled first.
void Background_Controller::setPlayerNameTurnArrow() {
    OlderLayout layout = Layout();
    engine::GameObject* arrow = Of(playerNameTurnArrow.Get());
    engine::GameObject* bar = playerPlaceInformationBackground.Get();
    layout.Uniform(arrow, Axis::Y, 0.5F * Ht(bar));
    layout.Place(arrow, Wd(arrow) / 2.0F, Y(bar));
}

void Background_Controller::setEnemyNameTurnArrow() {
    OlderLayout layout = Layout();
    engine::GameObject* arrow = Of(enemyNameTurnArrow.Get());
    engine::GameObject* bar = enemyPlaceInformationBackground.Get();
    layout.Uniform(arrow, Axis::Y, 0.5F * Ht(bar));
    layout.Place(arrow, Wd(arrow) / 2.0F, Y(bar));
}

// Fills what the turn arrow leaves of the bar's left third. With a bar 12 wide centred at 6 and an
// arrow 1 wide, the label is 3 wide, centred at 2.5, and covers 1 to 4, where the total score
// panel begins.
void Background_Controller::NameLabel(const Label& labelHandle, const Picture& arrowHandle,
                                      const Object& barObject, const Object& canvas, float side,
                                      const std::string& text) {
    OlderLayout layout = Layout();
    engine::GameObject* label = Of(labelHandle.Get());
    engine::GameObject* arrow = Of(arrowHandle.Get());
    engine::GameObject* bar = barObject.Get();
    layout.CanvasSize(label, 2.0F * (Wd(bar) / 3.0F - Wd(arrow)) / ScaleX(canvas.Get()), side);
    layout.Text(label, text);
    layout.Place(label, X(bar) - Wd(bar) / 3.0F + Wd(arrow) / 2.0F, Y(bar));
}

void Background_Controller::setPlayerNameLabel() {
    NameLabel(playerNameLabel, playerNameTurnArrow, playerPlaceInformationBackground,
              playerPlaceCanvas, sideP_, playerNameText);
}

void Background_Controller::setEnemyNameLabel() {
    NameLabel(enemyNameLabel, enemyNameTurnArrow, enemyPlaceInformationBackground, enemyPlaceCanvas,
              sideE_, enemyNameText);
}

void Background_Controller::setBackArrow() {
    OlderLayout layout = Layout();
    engine::GameObject* g = gameOverviewBackground.Get();
    // The single-player panel is 1.5 times as high, so dividing by 1.3 keeps the arrow only about
    // 15 % larger than online instead of half as large again.
    layout.Uniform(backArrow.Get(), Axis::Y, singlePlayer ? Ht(g) / 1.3F : Ht(g));
    layout.Place(backArrow.Get(), Wd(backArrow.Get()) / 2.0F, Y(g));
}

void Background_Controller::setDealerCoin() {
    Layout().Place(dealerCoin.Get(), W() / 2.0F, H() / 2.0F);
}

void Background_Controller::setZumbraBanner() {
    Layout().Place(zumbraBanner.Get(), W() / 2.0F, 0.55F * H());
}

void Background_Controller::setFinishFormGrey() {
    OlderLayout layout = Layout();
    layout.ToWidthAndHeight(finishFormGrey.Get(), W(), H());
    layout.Place(finishFormGrey.Get(), W() / 2.0F, H() / 2.0F);
}

// Sets the size only. The form's position comes from setFinishForm, which moves the background's
// parent after the form's other parts have been laid out.
void Background_Controller::setFinishFormBackground() {
    Layout().ToWidthAndHeight(finishFormBackground.Get(), 0.75F * W(), 0.45F * H());
}

void Background_Controller::setFinishFormBanner() {
    OlderLayout layout = Layout();
    engine::GameObject* f = finishFormBackground.Get();
    engine::GameObject* banner = finishFormBanner.Get();
    layout.Uniform(banner, Axis::X, 0.5F * Wd(f));
    // The form's parts are placed around x 0 and not W() / 2, because the parent is moved to the
    // table's middle later. The banner's centre is 0.75 of its height below the form's top, which
    // leaves a quarter of its height free above it.
    layout.Place(banner, 0.0F, Y(f) + Ht(f) / 2.0F - 0.75F * Ht(banner));
}

void Background_Controller::setFinishFormButtons() {
    OlderLayout layout = Layout();
    engine::GameObject* f = finishFormBackground.Get();
    const float width = 2.0F * 0.85F * Wd(f) / c;
    for (const Object* button : {&finishFormBackButton, &finishFormRematchButton}) {
        layout.CanvasSize(button->Get(), width, width * 25.0F / 160.0F);
    }
    layout.Text(finishFormBackButton.Get(), Texts().GetBackToOverviewString());
    layout.Text(finishFormRematchButton.Get(), Texts().GetRematchString());
    // Both buttons share one canvas size, so the height of one serves for both. With b = 2 the
    // back button covers 1 to 3 above the form's bottom and the rematch button 4 to 6, so the gaps
    // are half a button.
    const float b = Ht(finishFormBackButton.Get());
    layout.Place(finishFormBackButton.Get(), 0.0F, Y(f) - Ht(f) / 2.0F + b);
    layout.Place(finishFormRematchButton.Get(), 0.0F, Y(finishFormBackButton.Get()) + 1.5F * b);
}

void Background_Controller::setFinishFormMedall() {
    OlderLayout layout = Layout();
    engine::GameObject* rematch = finishFormRematchButton.Get();
    engine::GameObject* banner = finishFormBanner.Get();
    engine::GameObject* medal = finishFormMedall.Get();
    // r is the top of the rematch button and g the free height from there to the banner. The medal
    // takes three quarters of g, centred in it, with its left edge on the banner's.
    const float r = Y(rematch) + Ht(rematch) / 2.0F;
    const float g = Y(banner) - Ht(banner) / 2.0F - r;
    layout.Uniform(medal, Axis::Y, 0.75F * g);
    layout.Place(medal, X(banner) - Wd(banner) / 2.0F + Wd(medal) / 2.0F, r + g / 2.0F);
}

void Background_Controller::setFinishFormOverviewLabels() {
    OlderLayout layout = Layout();
    engine::GameObject* medal = finishFormMedall.Get();
    const float m = Ht(medal);
    const float s = CanvasWidth(finishFormBackButton.Get());
    // s is in canvas units, so s * c / 2 is the button's world width. A quarter of it to the right
    // centres the column, half a button wide, on the button's right half.
    const float x = X(finishFormBackButton.Get()) + (s * c / 2.0F) / 4.0F;
    struct Row {
        engine::GameObject* label;
        float height;
        const char* text;
    };
    // The text entry is a key that picks the text to set; null leaves the label's text alone, as
    // with the enemy's name and the points.
    const Row rows[] = {{finishFormVersus.Get(), m / 6.0F, "versus"},
                        {finishFormEnemyName.Get(), m / 3.0F, nullptr},
                        {finishFormPointsLabel.Get(), m / 6.0F, "points"},
                        {finishFormPoints.Get(), m / 3.0F, nullptr}};
    // The rows alternate between m / 6 and m / 3 high, so neighbouring centres m / 4 apart make
    // them touch. With m = 12 the centres are 6, 3, 0 and -3 from the medal's centre, and the rows
    // cover 7 to 5, 5 to 1, 1 to -1 and -1 to -5.
    float y = Y(medal) + m / 2.0F;
    for (const Row& row : rows) {
        layout.CanvasSize(row.label, s / 2.0F, 2.0F * row.height / c);
        layout.Place(row.label, x, y);
        if (row.text != nullptr) {
            layout.Text(row.label, std::string(row.text) == "versus" ? Texts().GetVersusString()
                                                                     : Texts().GetPointsString());
        }
        y -= m / 4.0F;
    }
}

// As wide as the table and parked just outside its left edge: the centre is at -W() / 2, so the
// right edge lies at x 0.
void Background_Controller::setAnnouncmentBanner() {
    OlderLayout layout = Layout();
    engine::GameObject* a = announcmentBanner.Get();
    layout.Uniform(a, Axis::X, W());
    layout.Place(a, -Wd(a) / 2.0F, 0.55F * H());
}

void Background_Controller::setAnnouncmentBannerGameLabel() {
    OlderLayout layout = Layout();
    engine::GameObject* a = announcmentBanner.Get();
    engine::GameObject* e = announcmentBannerGameLabel.Get();
    layout.CanvasSize(e, 2.0F * Wd(a) / c, 2.0F * Ht(a) / c / 5.0F);
    // Sets the text for the first game; the round label below likewise starts at the first round.
    layout.Text(e, Texts().GetGameLabelString() + "1");
    layout.Place(e, X(a), Y(a) + Ht(a) / 3.0F);
}

void Background_Controller::setAnnouncmentBannerRoundLabel() {
    OlderLayout layout = Layout();
    engine::GameObject* a = announcmentBanner.Get();
    engine::GameObject* e = announcmentBannerRoundLabel.Get();
    layout.CanvasSize(e, 2.0F * Wd(a) / c, 2.0F * Ht(a) / c / 3.0F);
    layout.Text(e, Texts().GetRoundString() + "1 / 6");
    layout.Place(e, X(a), Y(a) - Ht(a) / 6.0F);
}

void Background_Controller::setConnectionErrorBackground() {
    OlderLayout layout = Layout();
    auto* panel = connectionError_Controller.Get();
    engine::GameObject* e = Of(panel != nullptr ? panel->BackgroundSpriteRenderer() : nullptr);
    float f = 0.0F;
    if (layout.Factor(e, Axis::Y, 0.4F * H(), f)) {
        // The factor fits the height to 40 % of the table; the width is then narrowed to 0.83 of
        // what an even scale would give.
        layout.SetScale(e, 0.83F * f, f);
    }
    layout.Place(e, W() / 2.0F, H() / 2.0F);
}

void Background_Controller::setConnectionErrorSmiley() {
    OlderLayout layout = Layout();
    auto* panel = connectionError_Controller.Get();
    engine::GameObject* back = Of(panel != nullptr ? panel->BackgroundSpriteRenderer() : nullptr);
    engine::GameObject* smiley = Of(panel != nullptr ? panel->SmileySpriteRenderer() : nullptr);
    // Read before the smiley is scaled: the distance from the panel's top is 0.65 of this earlier
    // height, not of the new one. Swapping these lines would move the smiley.
    const float before = Ht(smiley);
    layout.Uniform(smiley, Axis::Y, 0.3F * Ht(back));
    layout.Place(smiley, W() / 2.0F, Y(back) + Ht(back) / 2.0F - 0.65F * before);
}

void Background_Controller::setConnectionErrorButton() {
    OlderLayout layout = Layout();
    auto* panel = connectionError_Controller.Get();
    engine::GameObject* back = Of(panel != nullptr ? panel->BackgroundSpriteRenderer() : nullptr);
    engine::GameObject* button = Of(panel != nullptr ? panel->ConnectionErrorButton() : nullptr);
    const float width = 2.0F * 0.85F * Wd(back) / c;
    layout.CanvasSize(button, width, width * 30.0F / 160.0F);
    layout.Text(button, Texts().GetOKString());
    // Leaves a margin under the button of 0.075 of the panel's width, not of its height.
    layout.Place(button, W() / 2.0F,
                 Y(back) - Ht(back) / 2.0F + 0.075F * Wd(back) + Ht(button) / 2.0F);
}

void Background_Controller::setConnectionErrorText() {
    OlderLayout layout = Layout();
    auto* panel = connectionError_Controller.Get();
    engine::GameObject* back = Of(panel != nullptr ? panel->BackgroundSpriteRenderer() : nullptr);
    engine::GameObject* button = Of(panel != nullptr ? panel->ConnectionErrorButton() : nullptr);
    engine::GameObject* smiley = Of(panel != nullptr ? panel->SmileySpriteRenderer() : nullptr);
    engine::GameObject* text = Of(panel != nullptr ? panel->ConnectionErrorText() : nullptr);
    layout.CanvasSize(text, 2.0F * 0.8F * Wd(back) / c, 2.0F * 0.3F * Ht(back) / c);
    layout.Text(text, Texts().GetConnectionErrorText());
    const float low = Y(button) + 0.15F * Ht(back);
    const float high = Y(smiley) - Ht(smiley) / 2.0F;
    layout.Place(text, W() / 2.0F, (low + high) / 2.0F);
}

void Background_Controller::setConnectionErrorGrey() {
    OlderLayout layout = Layout();
    auto* panel = connectionError_Controller.Get();
    engine::GameObject* grey = Of(panel != nullptr ? panel->ConnectionErrorGrey() : nullptr);
    layout.Place(grey, W() / 2.0F, H() / 2.0F);
    layout.ToWidthAndHeight(grey, W(), H());
}

// Moves the background's parent so that its centre is half a form height above the table's top
// edge. It runs after the form's steps, which read and set positions where the form stood before.
void Background_Controller::setFinishForm() {
    engine::GameObject* f = finishFormBackground.Get();
    Layout().Place(f != nullptr ? f->Parent() : nullptr, W() / 2.0F, H() + Ht(f) / 2.0F);
}

// As large as the table and parked directly below it, with its upper edge at y 0.
void Background_Controller::setQuorvexAdBackground() {
    OlderLayout layout = Layout();
    engine::GameObject* q = quorvexAdBackground.Get();
    layout.ToWidthAndHeight(q, W(), H());
    layout.Place(q, W() / 2.0F, -Ht(q) / 2.0F);
}

void Background_Controller::setQuorvexAdvertisementClose() {
    OlderLayout layout = Layout();
    engine::GameObject* q = quorvexAdBackground.Get();
    engine::GameObject* close = quorvexAdvertisementClose.Get();
    float f = 0.0F;
    if (q != nullptr && layout.Factor(close, Axis::Y, 0.1F * H(), f)) {
        const engine::Vector3 scale = q->Transform().LocalScale();
        // Offsets the uneven scale that fitting to the table gave the advert background. With a
        // background scale of 2 by 3 and f = 0.5, the button gets 0.75 by 0.5, and multiplied by
        // the background's scale both come to 1.5.
        layout.SetScale(close, f * scale.y / scale.x, f);
    }
    layout.Place(close, W() - Wd(close) / 2.0F, -Ht(close) / 2.0F);
}

void Background_Controller::setQuorvexAdvertisement() {
    engine::GameObject* ad = quorvexAdvertisement.Get();
    // Hangs the advert from the background's centre line: its upper edge lies at that height.
    Layout().Place(ad, W() / 2.0F, Y(quorvexAdBackground.Get()) - Ht(ad) / 2.0F);
}

// The animation controller gets its parts first, because the calls below end by starting the
// match.
void Background_Controller::continueToGame() {
    if (Animation_Controller* animations = animation_Controller.Get()) {
        animations->dealerCoin = dealerCoin;
        animations->background = background;
        animations->playerPlaceInformationBackground = playerPlaceInformationBackground;
        animations->enemyPlaceInformationBackground = enemyPlaceInformationBackground;
        animations->places = places;
    }
    if (singlePlayer) {
        continueToSinglePlayerGame();
    } else {
        continueToOnlineGame();
    }
}

// Gives either kind of table the parts both need. It must be called before the table's game is
// started or loaded, as it only fills in the table and starts nothing.
void Background_Controller::WireTable(OlderTableController& table) {
    table.places = places;
    if (cards) {
        table.setCards(*cards);
    }
    table.animation_Controller = animation_Controller;
    table.background = background;
    table.stack = stack;
    table.exampleCard = exampleCard;
    table.gameOverviewBackground = gameOverviewBackground;
    table.playerPlaceInformationBackground = playerPlaceInformationBackground;
    table.enemyPlaceInformationBackground = enemyPlaceInformationBackground;
    table.zumbraBanner = zumbraBanner;
    table.backArrow = backArrow;
    table.admob_Controller = MainMenu_PersistantObject::Adverts(GetRuntime(), true);
    table.finishFormGrey = finishFormGrey;
    table.finishFormBackground = finishFormBackground;
    table.finishForm_Controller = finishForm_Controller;
    WireHeader(table);
}

// Points the header, the animation controller and the card stack at the same table, so all three
// work with one match. It takes the table through the shared interface, so the kind of match does
// not matter here. A missing part is skipped.
void Background_Controller::WireHeader(Marrowgate::Abstract::PlayerGameControllerRef table) {
    if (auto* header = gameOverview_Controller.Get()) {
        header->playerGameController = table;
        header->animation_Controller = animation_Controller;
        header->PlayerName = playerNameLabel;
        header->EnemyName = enemyNameLabel;
        header->PlayerNameTurnArrow = playerNameTurnArrow;
        header->EnemyNameTurnArrow = enemyNameTurnArrow;
    }
    if (auto* animations = animation_Controller.Get()) {
        animations->playerGameController = table;
    }
    if (auto* pile = stack ? stack->GetComponent<Brontix::StackController>() : nullptr) {
        pile->playerGameController = table;
    }
}

void Background_Controller::continueToSinglePlayerGame() {
    engine::Runtime& runtime = GetRuntime();
    auto& table = Owner().AddComponent<SinglePlayerGame_Controller>();
    table.gameOverview_Controller = gameOverview_Controller;
    table.timeLabel = gameOverviewTimeLabel;
    WireTable(table);
    if (auto* adverts = MainMenu_PersistantObject::Adverts(runtime, false)) {
        adverts->IsSinglePlayer = true;
    }
    // The computer opponent is attached before the match starts, on the same object as the table.
    table.computer_logic = &Owner().AddComponent<SinglePlayerComputerLogic_Controller>();
    // A saved match is resumed in preference to starting a new one. The online path makes no such
    // check.
    if (Marrowgate::Controllers::SavedMatchStore(runtime).HasSavedMatch()) {
        table.loadGame();
    } else {
        table.startNewGame();
    }
}

void Background_Controller::continueToOnlineGame() {
    engine::Runtime& runtime = GetRuntime();
    auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Older online table");
    auto& table = Owner().AddComponent<MultiPlayerGame_Controller>();
    // The game is copied only if the carrier has one; otherwise the table is given an explicit
    // null.
    if (carrier != nullptr && carrier->game) {
        table.game = *carrier->game;
    } else {
        table.game = nullptr;
    }
    table.gameOverviewController = gameOverview_Controller;
    WireTable(table);
    if (auto* adverts = MainMenu_PersistantObject::Adverts(runtime, false)) {
        adverts->IsSinglePlayer = false;
    }
    auto& sync = Owner().AddComponent<Sync_Controller>();
    // The table and its sync component hold each other, and both sit on this object. The link is
    // made in both directions before initGame.
    sync.multiPlayerGame_Controller = &table;
    table.sync_Controller = &sync;
    if (carrier != nullptr) {
        // An id the carrier lacks becomes an empty string. Without a carrier both fields keep what
        // the table was created with.
        table.playerPlayFabId = carrier->playerPlayFabId.value_or("");
        table.opponentPlayFabId = carrier->enemyPlayFabId.value_or("");
    }
    table.menuPlayFab_Controller = menuPlayFab_Controller;
    table.enemyName = enemyNameText;
    table.connectionError_Controller = connectionError_Controller;
    table.playerName = playerNameText;
    // Comes last, once the game, ids, names, sync component, online client and error panel have
    // been handed to the table.
    table.initGame();
}
