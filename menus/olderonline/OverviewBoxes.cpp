/*
 * Carries out the taps of the older overview's boxes: opening a game, closing the overview and
 * sharing an invitation. A game row copies its data into a carrier object and then loads the game
 * scene, while the other two work through a handle to the overview and skip that step when it is
 * gone.
 */
#include "menus/olderonline/OverviewBoxes.h"

#include "engine/Runtime.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "menus/options/OutwardLinks.h"
#include "platform/DeviceServices.h"

namespace {

void PlayClick(engine::Runtime& runtime) {
    Marrowgate::UI::Raise(runtime, Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                       Marrowgate::Enums::SfxType::ButtonClick));
}

}  // namespace

void MultiPlayerOpenGame_Controller::openGame() {
    engine::Runtime& runtime = GetRuntime();
    Marrowgate::UI::LogAnalyticsEvent(runtime, "Opened multiplayer game");
    PlayClick(runtime);
    // The carrier is filled before the scene load is requested, and singlePlayer is cleared along
    // with the match data.
    if (auto* carrier = MainMenu_PersistantObject::FindByTag(runtime, "Overview row")) {
        carrier->playerName = playerDisplayName;
        carrier->enemyName = opponentDisplayName;
        carrier->singlePlayer = false;
        carrier->game = game;
        carrier->playerPlayFabId = playerPlayFabId;
        carrier->enemyPlayFabId = enemyPlayFabId;
    }
    Marrowgate::UI::LoadScene(runtime, "Game");
}

void MultiPlayerMenuX_Controller::Released() {
    PlayClick(GetRuntime());
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        // The overview supplies the closing routine, but it is started on this button's component.
        StartRoutine(overview->close());
    }
}

void Facebook_Controller::SetMultiPlayerMenu_Controller(MultiPlayerMenu_Controller* overview) {
    multiPlayerMenu_Controller = overview;
}

void Facebook_Controller::OnTap() {
    PlayClick(GetRuntime());
    // Clearing updateable stops the periodic refresh before the share starts; ShareLink itself
    // leaves the flag alone, so InitCallback does not change it.
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        overview->updateable = false;
    }
    ShareLink();
}

void Facebook_Controller::ShareLink() {
    engine::Runtime& runtime = GetRuntime();
    // The analytics standard share event and its source parameter.
    Marrowgate::UI::LogAnalyticsEvent(runtime, "share", "source", "Facebook: Invite friend");
    const Marrowgate::Helpers::StaticTexts& texts = Marrowgate::UI::Texts(runtime);
    std::string name;
    // Without an overview or label the name stays empty and the invitation is still shared.
    if (auto* overview = multiPlayerMenu_Controller.Get()) {
        if (auto* label = overview->getHeaderName()) {
            const std::string& shown = label->Text();
            const std::size_t prefix = texts.GetOverviewString().size();
            // The label holds a fixed prefix followed by the name. With a prefix of 4 bytes, a
            // 9-byte label yields its last 5; a label shorter than the prefix yields an empty
            // name, since substr would throw there.
            name = shown.size() >= prefix ? shown.substr(prefix) : std::string();
        }
    }
    if (auto* device = runtime.Find<platform::DeviceServices>()) {
        device->ShareText(Marrowgate::UI::invitationSubject, texts.getInviteMessageString(name));
    }
}
