/*
 * Runs the lobby screen: its captions, its sign-in state and the list of open matches. Update
 * raises GetMatchListEvent at intervals, and each MatchListEvent that comes back replaces all
 * rows. The buttons change nothing on screen themselves; they raise events or open popups, and the
 * handlers update the view when the resulting events arrive. All four handlers listen only between
 * BecameActive and BecameInactive.
 */
#include "menus/lobby/MultiplayerView.h"

#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/lobby/MatchItemUI.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI::Views {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;
using Enums::CurrentMultiplayerGameType;
using Enums::MultiplayerGameType;

}  // namespace

void MultiplayerView::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&MultiplayerView::SetPlayerNameHandler>(this));
    bus.AddListener(Listener<&MultiplayerView::SignOutHandler>(this));
    bus.AddListener(Listener<&MultiplayerView::SignedInUserHandler>(this));
    bus.AddListener(Listener<&MultiplayerView::MatchListHandler>(this));
}

// Each listener holds `this`, so one added in BecameActive needs its removal here, or the bus
// would go on calling this view.
void MultiplayerView::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&MultiplayerView::SetPlayerNameHandler>(this));
    bus.RemoveListener(Listener<&MultiplayerView::SignOutHandler>(this));
    bus.RemoveListener(Listener<&MultiplayerView::SignedInUserHandler>(this));
    bus.RemoveListener(Listener<&MultiplayerView::MatchListHandler>(this));
}

void MultiplayerView::Start() {
    engine::Runtime& runtime = GetRuntime();
    const Helpers::StaticTexts& texts = Texts(runtime);
    SetText(playerName,
            texts.GetOverviewString() + Preferences(runtime).GetString("PlayerName", ""));
    SetText(randomOpponent, texts.GetRandomOpponentString());
    SetText(matches, texts.GetMatchesString());
    SetText(customMatch, texts.GetCreateMatchString());
    SetText(leaderboard, texts.GetLeaderboardString());
    // With no function set, or when it returns false, the two buttons stay as the scene left them.
    if (hasRememberedAccount && hasRememberedAccount()) {
        ShowSignedIn(true);
    }
    flags = FlagLookup(flagImages);
    // Starts the first interval now, so Update sends its first request only after refreshRate has
    // passed.
    time = runtime.Time().GameTime();
}

void MultiplayerView::Update() {
    const double now = GetRuntime().Time().GameTime();
    if (now > time + refreshRate) {
        // Set to the current time, not moved on by refreshRate, so a long frame causes one request
        // and no burst. With a refreshRate of 5 and `time` at 10, a frame at 22 asks once and the
        // next request is due after 27.
        time = now;
        GetMatchList();
    }
}

void MultiplayerView::GetMatchList() {
    Raise(GetRuntime(), GetMatchListEvent());
}

void MultiplayerView::CreateMatch() {
    // Set before the event is raised, so its handlers already see the new match kind.
    CurrentMultiplayerGameType::Set(GetRuntime(), MultiplayerGameType::CreateMatch);
    Raise(GetRuntime(), CreateMatchEvent());
}

void MultiplayerView::SearchRandomOpponent() {
    CurrentMultiplayerGameType::Set(GetRuntime(), MultiplayerGameType::RandomOpponent);
    Raise(GetRuntime(), SearchRandomOpponentEvent());
}

void MultiplayerView::LoginButtonClicked() {
    ShowPopup(GetRuntime(), "PopupLogin");
}

void MultiplayerView::SignOutButtonClicked() {
    ShowPopup(GetRuntime(), "PopupSignOut");
}

void MultiplayerView::SetPlayerNameHandler(const SetPlayerNameEvent& eventDetails) {
    SetText(playerName, Texts(GetRuntime()).GetOverviewString() + eventDetails.PlayerName);
}

// Reacts to the event and not to the button, so opening the sign-out popup and cancelling it
// leaves the stored address and the buttons alone.
void MultiplayerView::SignOutHandler(const SignOutEvent&) {
    Preferences(GetRuntime()).DeleteKey("Email");
    ShowSignedIn(false);
}

void MultiplayerView::SignedInUserHandler(const SignedInUserEvent&) {
    ShowSignedIn(true);
}

void MultiplayerView::MatchListHandler(const MatchListEvent& eventDetails) {
    for (const auto& row : matchObjects) {
        if (auto* object = row.Get()) {
            object->Destroy();
        }
    }
    // Both lists are emptied before the null checks, so a view without a container or template
    // ends up with no rows and no requests from the previous answer.
    matchObjects.clear();
    matchRequests.clear();
    engine::GameObject* content = itemContent.Get();
    const engine::GameObject* rowTemplate = menuItem.Get();
    if (content == nullptr || rowTemplate == nullptr) {
        return;
    }
    // With no stored id this is empty, and the test below then lets every entry through.
    const std::string self = Preferences(GetRuntime()).GetString("PlayerId", "");
    for (const Domain::MatchRequests& entry : eventDetails.MatchList) {
        // The player's own created match would only lead to joining oneself.
        if (!self.empty() && entry.playerId == self) {
            continue;
        }
        // Added only after the filter, together with its row below, so matchRequests and
        // matchObjects match index by index.
        matchRequests.push_back(entry);
        engine::GameObject& row = engine::Instantiate(*rowTemplate, content);
        row.SetActive(true);
        matchObjects.emplace_back(&row);
        // A template without this component still yields a row, which keeps the template's own
        // content.
        if (auto* item = row.GetComponent<MatchItemUI>()) {
            item->Initialize(entry.playerName, entry.matchId, flags.Find(entry.playerCountry));
        }
    }
}

// Exactly one of the two buttons is meant to show, so they get opposite states; each is checked on
// its own, and a missing one does not stop the other.
void MultiplayerView::ShowSignedIn(bool signedIn) {
    if (auto* button = signInButton.Get()) {
        button->SetActive(!signedIn);
    }
    if (auto* button = signOutButton.Get()) {
        button->SetActive(signedIn);
    }
}

}  // namespace Marrowgate::UI::Views
