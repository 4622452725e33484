/*
 * Two loops share `time`: Update counts it up each frame and the probe routine sets it back to
 * zero after a good answer. When it reaches `timeout`, or when the bus reports a match timeout or
 * the finish form, isGameOver is set, which ends the routine at its next check and keeps Update
 * from showing anything more. Both kinds of loss end in ShowConnectionLost.
 */
#include "online/connection/ConnectionCheckHelper.h"

#include <memory>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "online/connection/ConnectionProbeSettings.h"
#include "online/connection/RelayBacklog.h"
#include "platform/HttpClient.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::Helpers {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

// An unset or vanished area counts as zero height, so the popup event can still be raised.
float HeightOf(const engine::Handle<engine::ui::RectTransform>& area) {
    const auto* rect = area.Get();
    return rect == nullptr ? 0.0f : rect->Size().y;
}

}  // namespace

void ConnectionCheckHelper::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&ConnectionCheckHelper::SetFinishFormHandler>(this));
    bus.AddListener(Listener<&ConnectionCheckHelper::MatchTimeOutHandler>(this));
}

// Has to mirror BecameActive listener by listener, or the bus would keep one bound to an inactive
// component.
void ConnectionCheckHelper::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&ConnectionCheckHelper::SetFinishFormHandler>(this));
    bus.RemoveListener(Listener<&ConnectionCheckHelper::MatchTimeOutHandler>(this));
}

void ConnectionCheckHelper::Start() {
    if (const auto* settings = GetRuntime().Find<ConnectionProbeSettings>()) {
        // An address set in the scene wins over the settings, while the interval and the limit are
        // replaced whenever settings exist.
        if (probeUrl.empty()) {
            probeUrl = settings->probeUrl;
        }
        probeIntervalSeconds = settings->probeIntervalSeconds;
        timeout = settings->timeoutSeconds;
    }
    StartRoutine(CheckInternetConnection(this));
}

// Static and given a handle instead of `this`, because the component may go while the routine is
// suspended. The handle is therefore tested again after each wait, before any member is touched.
engine::Routine ConnectionCheckHelper::CheckInternetConnection(
    engine::Handle<ConnectionCheckHelper> self) {
    while (self && !self->isGameOver) {
        auto* http = self->GetRuntime().Find<platform::HttpClient>();
        // Without a client or an address nothing resets `time`, so the limit runs out as if the
        // probes had failed.
        if (http != nullptr && !self->probeUrl.empty()) {
            platform::HttpRequest request;
            request.url = self->probeUrl;
            const platform::HttpHandle probe = http->Send(std::move(request));
            // The request has no time limit of its own. An unanswered probe just holds the routine
            // here while Update counts on.
            engine::Wait answered = engine::WaitUntil([probe] { return probe->Done(); });
            co_await answered;
            if (!self) {
                co_return;
            }
            const platform::HttpResponse& response = probe->Response();
            // A 204 resets the count; a 301, a 500 or a network error does not, nor does a 200
            // while a relay is owed.
            if (!response.NetworkFailed() && response.status >= 200 && response.status < 300 &&
                !self->RelayOwed()) {
                self->time = 0.0f;
            }
        }
        co_await engine::WaitGameSeconds(self->probeIntervalSeconds);
    }
}

std::string ConnectionCheckHelper::CurrentMatch() const {
    const auto* preferences = GetRuntime().Find<platform::PreferencesStore>();
    return preferences == nullptr ? std::string() : preferences->GetString("GameId", "");
}

bool ConnectionCheckHelper::RelayOwed() const {
    const auto* backlog = GetRuntime().Find<RelayBacklog>();
    return backlog != nullptr && backlog->Holds(CurrentMatch());
}

void ConnectionCheckHelper::Update() {
    if (time < timeout) {
        time += static_cast<float>(GetRuntime().Time().DeltaTime());
        return;
    }
    // `time` stays at the limit, so later frames come here again; the flag makes the popup a
    // single event.
    if (!isGameOver) {
        isGameOver = true;
        GetRuntime().Log().Warning(
            RelayOwed() ? "Connection lost: the server has not taken this device's deal or move"
                        : "Connection lost: no successful probe within the limit");
        ShowConnectionLost(false);
    }
}

void ConnectionCheckHelper::MatchTimeOutHandler(const MatchTimeOutEvent& eventDetails) {
    if (!eventDetails.MatchId.empty() && eventDetails.MatchId != CurrentMatch()) {
        GetRuntime().Log().Info("Match timeout for another match ignored");
        return;
    }
    // isGameOver is set but not tested, and a separate flag guards the opponent text, so that text
    // can still follow the own-connection one.
    isGameOver = true;
    if (opponentLostShown_) {
        return;
    }
    opponentLostShown_ = true;
    ShowConnectionLost(true);
}

void ConnectionCheckHelper::SetFinishFormHandler(const SetFinishFormEvent&) {
    isGameOver = true;
}

void ConnectionCheckHelper::ShowConnectionLost(bool enemyLostConnection) {
    EventManager& bus = GetRuntime().Get<EventManager>();
    // The popup listens only while it is active, so it must be shown before the event that fills
    // it is raised.
    bus.Raise(EventManagement::ShowPopupOutOfQueueEvent(popupName));
    const auto* area = safeArea.Get();
    bus.Raise(SetTimeoutPopupEvent(enemyLostConnection, HeightOf(enemyArea), HeightOf(playerArea),
                                   area == nullptr ? 0.0f : area->SafeAreaPositionY));
}

}  // namespace Marrowgate::Helpers
