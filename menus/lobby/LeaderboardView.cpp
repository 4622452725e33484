/*
 * Collects the win list and shows it as rows. Start asks for it through firebaseController; the
 * answer arrives as LeaderboardPlayersEvent, whose handler adds unseen players to `players`, sorts
 * them and has ShowRows rebuild the list. `players` carries over from one answer to the next, and
 * `rows_` remembers the built objects so that the next answer can destroy them.
 */
#include "menus/lobby/LeaderboardView.h"

#include <algorithm>
#include <charconv>

#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/lobby/LeaderboardItemUI.h"

using namespace Marrowgate;
using EventManagement::EventManager;
using EventManagement::Listener;
using EventManagement::GameEvents::LeaderboardPlayersEvent;

void LeaderboardView::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&LeaderboardView::LeaderboardPlayersHandler>(this));
}

void LeaderboardView::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&LeaderboardView::LeaderboardPlayersHandler>(this));
}

void LeaderboardView::Start() {
    UI::SetText(header, UI::Texts(GetRuntime()).GetLeaderboardString());
    // Calling an empty std::function would throw, hence the test.
    if (firebaseController) {
        firebaseController();
    }
    flags = UI::FlagLookup(flagImages);
}

int LeaderboardView::WinCountOf(const std::string& text) {
    int count = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, count);
    // from_chars stops at the first character that is no digit, so "12a" leaves `next` short of
    // the end and counts 0. A number too large for int sets `error`, and "-3" parses but is
    // refused as negative.
    if (error != std::errc() || next != end || count < 0) {
        return 0;
    }
    return count;
}

void LeaderboardView::LeaderboardPlayersHandler(const LeaderboardPlayersEvent& eventDetails) {
    // The three lists are parallel by index and the shortest sets the count: five ids with four
    // flags give four entries.
    const std::size_t count = std::min(
        {eventDetails.PlayerIds.size(), eventDetails.Wins.size(), eventDetails.Flags.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& player = eventDetails.PlayerIds[i];
        const bool known =
            std::any_of(players.begin(), players.end(),
                        [&player](const auto& entry) { return entry.first == player; });
        if (!known) {
            // A player already kept is not updated, so the win count and flag of the first entry
            // stay.
            players.emplace_back(
                player, LeaderboardDatum{WinCountOf(eventDetails.Wins[i]), eventDetails.Flags[i]});
        }
    }
    // New players were appended at the end, so on equal wins they land behind those kept from
    // earlier answers.
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return a.second.WinCount > b.second.WinCount;
    });
    ShowRows();
}

void LeaderboardView::ShowRows() {
    // A second answer replaces the rows instead of adding a second set.
    for (const auto& row : rows_) {
        if (auto* object = row.Get()) {
            object->Destroy();
        }
    }
    // Cleared before the null checks, so no handles to destroyed rows remain even when nothing new
    // can be built.
    rows_.clear();
    engine::GameObject* parent = content.Get();
    const engine::GameObject* rowTemplate = leaderboardItem.Get();
    if (parent == nullptr || rowTemplate == nullptr) {
        return;
    }
    for (const auto& [player, datum] : players) {
        engine::GameObject& row = engine::Instantiate(*rowTemplate, parent);
        row.SetActive(true);
        rows_.emplace_back(&row);
        if (auto* item = row.GetComponent<UI::LeaderboardItemUI>()) {
            item->Initialize(player, datum.WinCount, flags.Find(datum.Flag));
        }
    }
}
