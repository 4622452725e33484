#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "foundation/events/InboxEvents.h"
#include "online/MessageIdWindow.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/ListenerId.h"
#include "platform/cloud/RealtimeDatabase.h"

namespace Marrowgate::Controllers::FirebaseControllers {

// The inbox listener: watches "messages/<user>" of the signed-in user in the realtime database,
// reads each new message once, turns it into one bus event and deletes it. One instance for the
// run, on the kept online object.
//
// The inbox follows the user: a StartListeningEvent for another user than the one listened to
// moves it, as RestartListeningEvent does. Listening to an inbox first deletes it whole (what an
// earlier run or user left is dropped unread), then hooks the child notifications; notifications
// of an inbox that has been left are not handled. A message is read (the whole inbox, then the
// child), acted on and then deleted; its identifier joins a window of the last 9 before the read
// starts, so a second notification of it only deletes it again. Identifiers from the inbox (the
// message key, the players of a match start) that break the identifier rule are refused.
class RetrieveController : public engine::Component {
public:
#ifdef NDEBUG
    bool isDebugOn = false;
#else
    bool isDebugOn = true;
#endif
    // Scene data that nothing reads.
    std::string editorDatabaseUrl;

    [[nodiscard]] static RetrieveController* Instance();

    [[nodiscard]] bool IsListening() const {
        return isListening_;
    }
    [[nodiscard]] bool IsInitialized() const {
        return isInitialized_;
    }
    // The inbox of ListeningUserId() is hooked (false while a switch is on its way).
    [[nodiscard]] bool Hooked() const {
        return hooked_;
    }
    [[nodiscard]] const std::string& ListeningUserId() const {
        return listeningUserId_;
    }
    [[nodiscard]] const MessageIdWindow& RetrievedIdData() const {
        return retrievedIdData_;
    }

    void StartListeningHandler(const EventManagement::GameEvents::StartListeningEvent& event);
    void RestartListeningHandler(const EventManagement::GameEvents::RestartListeningEvent& event);

protected:
    void Wake() override;
    void Start() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    void Restart(const std::string& userId);
    void Listen(const std::string& userId);
    // Empties the inbox at reference_, then calls then (with whether that worked) unless the
    // component is gone or has listened anew since.
    void ClearInbox(std::uint64_t generation,
                    std::function<void(RetrieveController&, bool cleared)> then);
    void Hook(std::uint64_t generation);
    void Unhook();
    void OnChild(std::uint64_t generation, const platform::cloud::ChildEvent& event);
    void OnAdded(const std::string& messageId);
    // `message` is the message's value where it lies in the inbox read.
    void Act(const platform::Json& message);
    void Delete(const platform::cloud::DatabaseReference& inbox, const std::string& messageId);
    // Logs label and detail as one line when debugging; builds nothing otherwise.
    void Debug(std::string_view label, std::string_view detail = {});

    platform::cloud::DatabaseReference reference_;
    MessageIdWindow retrievedIdData_;
    bool isListening_ = false;
    bool isInitialized_ = false;
    std::string listeningUserId_;
    // Counts inbox switches: completions and notifications of an earlier inbox are dropped.
    std::uint64_t generation_ = 0;
    std::array<platform::cloud::ListenerId, 4> listenerIds_{};
    bool hooked_ = false;
};

}  // namespace Marrowgate::Controllers::FirebaseControllers
