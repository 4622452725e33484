/*
 * Brings the main menu up and runs its two dialogs. Start fits the background, then
 * controlMenuAfterReturn splits on whether the carrier object exists: a return visit only
 * reconnects to it, while the first visit of a run creates it and may open the first-start or
 * review dialog. What has to outlast one visit lives on the carrier or in the preferences, whose
 * showDialog number selects the review dialog. Each dialog turns off the main buttons when it
 * opens and wires its own buttons to handlers here, which close it again.
 */
#include "menus/older/MainMenu_Background_Controller.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/sound/Audio_Controller.h"
#include "foundation/texts/StaticTexts.h"
#include "foundation/ui/OlderLayout.h"
#include "menus/common/MenuServices.h"
#include "menus/older/TutorialMenu_Controller.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"
#include "menus/options/OutwardLinks.h"
#include "platform/DeviceServices.h"
#include "platform/PreferencesStore.h"
#include "platform/cloud/Analytics.h"

namespace {

using Handler = void (MainMenu_Background_Controller::*)();

// Binds a click to a member function, and quietly does nothing when the object or its Button is
// absent, so an incomplete scene still starts. Each call adds one more listener and none is taken
// off, so attaching twice to one button would run its handler twice per tap.
void Attach(const MainMenu_Background_Controller::Object& buttonObject,
            MainMenu_Background_Controller& menu, Handler handler) {
    engine::GameObject* object = buttonObject.Get();
    auto* button = object == nullptr ? nullptr : object->GetComponent<engine::ui::Button>();
    if (button == nullptr) {
        return;
    }
    // The listener holds a handle instead of the menu reference and resolves it at click time, so
    // a click that arrives after the menu is gone is ignored.
    engine::Handle<MainMenu_Background_Controller> self(&menu);
    button->OnClickEvent().AddListener([self, handler] {
        if (auto* target = self.Get()) {
            (target->*handler)();
        }
    });
}

// Only the renderer is switched; the object itself stays active, and an empty handle or an object
// without a renderer is skipped.
void SetPictureEnabled(const MainMenu_Background_Controller::Object& object, bool enabled) {
    if (auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
        renderer->SetEnabled(enabled);
    }
}

// The object that holds a dialog's buttons: the parent of one of them.
engine::GameObject* GroupOf(const MainMenu_Background_Controller::Object& button) {
    return button ? button->Parent() : nullptr;
}

// Hides or shows a whole button group through its parent's canvas. The group object stays active,
// unlike the first-start dialog's group, which is switched with SetActive.
void SetGroupCanvasEnabled(const MainMenu_Background_Controller::Object& button, bool enabled) {
    engine::GameObject* group = GroupOf(button);
    if (auto* canvas = group == nullptr ? nullptr : group->GetComponent<engine::ui::Canvas>()) {
        canvas->SetEnabled(enabled);
    }
}

void SetCaption(const MainMenu_Background_Controller::Object& object, std::string text) {
    if (auto* label = object ? object->GetComponentInChildren<engine::ui::Label>(true) : nullptr) {
        label->SetText(std::move(text));
    }
}

// Without a device service the answer is false, so Start then takes the adjustBlackBorders path.
bool OnPhone(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    return device != nullptr && (device->Platform() == platform::PlatformKind::Android ||
                                 device->Platform() == platform::PlatformKind::IPhone);
}

}  // namespace

// The order matters: the background gets its scale before moveBackground and LayOut run, because
// both work from its size, and a changed scale afterwards would leave them with stale
// measurements.
void MainMenu_Background_Controller::Start() {
    engine::Runtime& runtime = GetRuntime();
    runtime.Screen().SetFullScreen(true);
    if (OnPhone(runtime)) {
        adjustBackground();
    } else {
        adjustBlackBorders();
    }
    runtime.Time().SetTargetFrameRate(Marrowgate::Helpers::StaticValues::targetFrameRate);
    controlMenuAfterReturn();
    moveBackground();
    LayOut();
}

void MainMenu_Background_Controller::adjustBackground() {
    const engine::Screen& screen = GetRuntime().Screen();
    // The result may be empty. The current scale is then kept and the failure is only logged, so
    // the menu still starts.
    const auto scale = Marrowgate::UI::OlderFitScale(
        true, Marrowgate::UI::DrawnSize(background.Get()),
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    if (scale && background) {
        background->Transform().SetLocalScale(*scale);
    } else {
        GetRuntime().Log().Error("MainMenu: the background has no size to fit; it stays");
    }
}

void MainMenu_Background_Controller::adjustBlackBorders() {
    // Takes the non-phone fit, which is given an empty screen size instead of the real one used by
    // adjustBackground.
    const auto scale =
        Marrowgate::UI::OlderFitScale(false, Marrowgate::UI::DrawnSize(background.Get()), {});
    if (scale && background) {
        background->Transform().SetLocalScale(*scale);
    } else {
        GetRuntime().Log().Error("MainMenu: the background has no size to fit; it stays");
    }
}

void MainMenu_Background_Controller::moveBackground() {
    const float w = W();
    const float h = H();
    if (background) {
        // Half the size is the centre's offset from the corner. A background 8 wide and 5 high
        // gets its centre at (4, 2.5), so it spans 0 to 8 and 0 to 5; the camera takes the same x
        // and y but stays at z -10, off the picture's plane at 0.
        background->Transform().SetPosition({w / 2.0F, h / 2.0F, 0.0F});
    }
    if (mCamera) {
        mCamera->Transform().SetPosition({w / 2.0F, h / 2.0F, -10.0F});
    }
}

// Measured afresh on each call, so the value follows the background's current state and is not
// cached.
float MainMenu_Background_Controller::W() const {
    return Marrowgate::UI::DrawnSize(background.Get()).x;
}

float MainMenu_Background_Controller::H() const {
    return Marrowgate::UI::DrawnSize(background.Get()).y;
}

void MainMenu_Background_Controller::controlMenuAfterReturn() {
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = Marrowgate::UI::Preferences(runtime);
    if (!preferences.HasKey("showDialog")) {
        preferences.SetInt("showDialog", 0);
    }
    // Finding the carrier by name is the sole test for a return visit. This branch leaves
    // showDialog untouched, so a number stored during play waits until a start that finds no
    // carrier.
    if (engine::GameObject* carrier =
            runtime.Scenes().Find(MainMenu_PersistantObject::objectName)) {
        admob_Controller = MainMenu_PersistantObject::Adverts(runtime, false);
        ConnectOnlineClient(*carrier);
        const auto* state = carrier->GetComponent<MainMenu_PersistantObject>();
        // The loading screen appears only when the carrier's state says the player did not come
        // from a single player game; without that state component it is not shown here.
        if (state != nullptr && !state->returnFromSinglePlayer && multiPlayerLoading_Controller) {
            multiPlayerLoading_Controller->SetShown(true);
        }
        return;
    }
    if (auto* analytics = Marrowgate::Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogAppOpen();
    }
    Marrowgate::UI::LogScreenView(runtime, "Main Menu");
    CreateCarrier();

    // The flag is saved before the dialog is answered, so quitting while it is open does not bring
    // it back on the next start. Storing 0 in showDialog also makes the check below return, which
    // keeps the review dialog from opening on top.
    if (!preferences.HasKey("notFirstRun")) {
        preferences.SetInt("notFirstRun", 1);
        preferences.SetInt("sound", 1);
        preferences.SetInt("showDialog", 0);
        preferences.Save();
        ShowFirstTimeDialog();
    }
    // 0 means no dialog, 1 the recommend version and any other number the rating version. A stored
    // 2, for example, opens the rating version and is then reset to 0, so one request shows one
    // dialog.
    const int showDialog = preferences.GetInt("showDialog", 0);
    if (showDialog == 0) {
        return;
    }
    ShowReviewDialog(showDialog);
    preferences.SetInt("showDialog", 0);
    preferences.Save();
}

// Builds the object that later visits find by name. KeepAcrossLoads is what lets it survive the
// scene change, and the online client must be added before ConnectOnlineClient looks for it.
void MainMenu_Background_Controller::CreateCarrier() {
    engine::Runtime& runtime = GetRuntime();
    const std::string name(MainMenu_PersistantObject::objectName);
    engine::GameObject& carrier = runtime.Scenes().CreateObject(name, name);
    // A second advert controller would remove its own object at wake, and the carrier with it.
    if (Marrowgate::Controllers::AdmobController::Instance() == nullptr) {
        carrier.AddComponent<Marrowgate::Controllers::AdmobController>();
    }
    carrier.AddComponent<Audio_Controller>();
    carrier.AddComponent<MainMenu_PersistantObject>();
    carrier.KeepAcrossLoads();
    admob_Controller = MainMenu_PersistantObject::Adverts(runtime, false);
    carrier.AddComponent<MenuPlayFab_Controller>();
    ConnectOnlineClient(carrier);
}

// Runs on both paths of controlMenuAfterReturn, because the client stays with the carrier while
// the lobby screens belong to the current menu; skipping it on a return would leave the client
// with the previous visit's screens.
void MainMenu_Background_Controller::ConnectOnlineClient(engine::GameObject& carrier) {
    if (auto* client = carrier.GetComponent<MenuPlayFab_Controller>()) {
        client->ConnectLobby(multiPlayerLoading_Controller.Get(), multiPlayerMenu_Controller.Get());
    }
}

void MainMenu_Background_Controller::ShowFirstTimeDialog() {
    SetMainButtonsInteractable(false);
    SetPictureEnabled(firstTimeDialogGrey, true);
    SetPictureEnabled(firstTimeDialogBackground, true);
    if (engine::GameObject* group = GroupOf(firstTimeDialogCancelButton)) {
        group->SetActive(true);
    }
    Attach(firstTimeDialogCancelButton, *this,
           &MainMenu_Background_Controller::onFirstTimeCancelClick);
    Attach(firstTimeDialogTutorialButton, *this,
           &MainMenu_Background_Controller::onFirstTimeRulesClick);
    Attach(firstTimeDialogVideoButton, *this,
           &MainMenu_Background_Controller::onFirstTimeVideoTutorialClick);
}

// Leaves the main buttons as they are, so each handler decides: cancel and video turn them on
// again, while the rules handler keeps them off.
void MainMenu_Background_Controller::CloseFirstTimeDialog() {
    SetPictureEnabled(firstTimeDialogGrey, false);
    SetPictureEnabled(firstTimeDialogBackground, false);
    if (engine::GameObject* group = GroupOf(firstTimeDialogCancelButton)) {
        group->SetActive(false);
    }
}

// Both versions share the same pictures, text and buttons; only the caption, the message and the
// handler of reviewButton depend on the number.
void MainMenu_Background_Controller::ShowReviewDialog(int showDialog) {
    SetPictureEnabled(reviewGrey, true);
    SetPictureEnabled(reviewBackground, true);
    SetGroupCanvasEnabled(reviewCancelButton, true);
    SetMainButtonsInteractable(false);
    Attach(reviewCancelButton, *this, &MainMenu_Background_Controller::onReviewCancelButtonClick);
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    const Marrowgate::Helpers::StaticTexts& texts = Marrowgate::UI::Texts(GetRuntime());
    auto* label =
        reviewText ? reviewText->GetComponentInChildren<engine::ui::Label>(true) : nullptr;
    std::string message;
    if (showDialog == 1) {
        SetCaption(reviewButton, texts.GetRecommendString());
        // The message comes from the StaticValues instance when there is one, otherwise straight
        // from the texts with argument 0.
        message = values != nullptr ? values->GetReviewDialogRecommendMessageString()
                                    : texts.GetReviewDialogRecommendMessageString(0);
        Attach(reviewButton, *this, &MainMenu_Background_Controller::onRecommendButtonClick);
    } else {
        Attach(reviewButton, *this, &MainMenu_Background_Controller::onReviewButtonClick);
        SetCaption(reviewButton, texts.GetRateThisAppString());
        message = values != nullptr ? values->GetReviewDialogMessageString()
                                    : texts.GetReviewDialogMessageString(0);
    }
    if (label != nullptr) {
        label->SetText(std::move(message));
    }
}

// A plain switch, not a count: one call with true enables the buttons again however often they
// were turned off. Empty handles and objects without a Button are passed over.
void MainMenu_Background_Controller::SetMainButtonsInteractable(bool interactable) {
    for (const Object* object :
         {&singlePlayerButton, &multiPlayerButton, &optionMenuButton, &brontixLogo}) {
        if (auto* button = *object ? (*object)->GetComponent<engine::ui::Button>() : nullptr) {
            button->SetInteractable(interactable);
        }
    }
}

void MainMenu_Background_Controller::PlayClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
}

void MainMenu_Background_Controller::onFirstTimeVideoTutorialClick() {
    PlayClick();
    Marrowgate::UI::OpenTutorialVideo(GetRuntime());
    SetMainButtonsInteractable(true);
    CloseFirstTimeDialog();
}

void MainMenu_Background_Controller::onFirstTimeRulesClick() {
    PlayClick();
    if (auto* rules = tutorialMenu_Controller.Get()) {
        // Set before the routine is created, so Show can already see that it was opened from the
        // first-start dialog.
        rules->fromFirstStart = true;
        rules->StartRoutine(rules->Show());
    }
    CloseFirstTimeDialog();
}

void MainMenu_Background_Controller::onFirstTimeCancelClick() {
    PlayClick();
    SetMainButtonsInteractable(true);
    CloseFirstTimeDialog();
}

// Also the common way out for the review and recommend handlers, so whatever closing requires
// belongs here.
void MainMenu_Background_Controller::onReviewCancelButtonClick() {
    PlayClick();
    SetPictureEnabled(reviewGrey, false);
    SetPictureEnabled(reviewBackground, false);
    SetGroupCanvasEnabled(reviewCancelButton, false);
    SetMainButtonsInteractable(true);
}

void MainMenu_Background_Controller::onReviewButtonClick() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Rated the app");
    PlayClick();
    Marrowgate::UI::OpenStorePage(GetRuntime());
    onReviewCancelButtonClick();
}

// No PlayClick of its own, since closing through onReviewCancelButtonClick already raises the
// click sound.
void MainMenu_Background_Controller::onRecommendButtonClick() {
    Marrowgate::UI::LogAnalyticsEvent(GetRuntime(), "Recommended the app");
    Marrowgate::UI::ShareInvitation(GetRuntime());
    onReviewCancelButtonClick();
}
