#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/TableEvents.h"
#include "foundation/helpers/SafeArea.h"

namespace Marrowgate::Helpers {

// The connection watchdog of the online table, switched on by the table driver for an online
// match only. While the match runs it probes zumbra-server's health address (any 2xx answer is
// a success), waits `probeIntervalSeconds` of game time and probes again; `timeout` seconds of
// game time without a success show "PopupConnectionLost" once, with the own-connection text. A
// "matchTimeout" from the server for this match ("GameId"; a message naming no match counts as
// this one) shows it with the opponent text, once, also after the finish or the limit popup. The
// finish form stops the watching. Both waits stand still while the game clock does. A probe
// answered while the server has not taken a deal or move of this match (RelayBacklog) is no
// success: the opponent would otherwise wait for it without end.
class ConnectionCheckHelper : public engine::Component {
public:
    static constexpr const char* popupName = "PopupConnectionLost";

    // Scene data.
    engine::Handle<SafeArea> safeArea;
    engine::Handle<engine::ui::RectTransform> enemyArea;
    engine::Handle<engine::ui::RectTransform> playerArea;
    float timeout = 30.0f;
    float probeIntervalSeconds = 5.0f;
    // The probe address; empty: the runtime's ConnectionProbeSettings at start.
    std::string probeUrl;

    float time = 0.0f;
    bool isGameOver = false;

    void SetFinishFormHandler(const EventManagement::GameEvents::SetFinishFormEvent& eventDetails);
    void MatchTimeOutHandler(const EventManagement::GameEvents::MatchTimeOutEvent& eventDetails);

protected:
    void BecameActive() override;
    void BecameInactive() override;
    void Start() override;
    void Update() override;

private:
    static engine::Routine CheckInternetConnection(engine::Handle<ConnectionCheckHelper> self);
    void ShowConnectionLost(bool enemyLostConnection);
    [[nodiscard]] std::string CurrentMatch() const;
    // A deal or move of this match that the server has not taken: the opponent waits for it.
    [[nodiscard]] bool RelayOwed() const;

    bool opponentLostShown_ = false;
};

}  // namespace Marrowgate::Helpers
