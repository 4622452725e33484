/*
 * Turns messages in a user's cloud inbox into bus events. A bus event names the user; the inbox is
 * emptied, then child listeners are hooked, and their callbacks are posted to the main thread.
 * There an added key leads to a fresh read, a dispatch on the message's type and a delete. Since
 * all of this is asynchronous, each step carries the generation number it started with, and work
 * whose number no longer matches `generation_` is not acted on. Listeners must be removed before
 * `reference_` is pointed at another inbox.
 */
#include "online/RetrieveController.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/helpers/KeptInstance.h"
#include "online/IdentifierRule.h"
#include "online/InboxPayloads.h"
#include "online/OnlineBus.h"
#include "platform/cloud/CloudServices.h"

namespace Marrowgate::Controllers::FirebaseControllers {

namespace {

using EventManagement::Listener;
using platform::cloud::ChildEventKind;
using namespace EventManagement::GameEvents;

// Hook stores the listener for entry i in `listenerIds_[i]`, so this list must not grow past that
// array's four slots.
constexpr std::array kKinds{ChildEventKind::Added, ChildEventKind::Changed, ChildEventKind::Moved,
                            ChildEventKind::Removed};

// Meant for a task that did not succeed: if it carries no error, it is reported as cancelled.
// Otherwise the first nested error is preferred, and the outer message is used when there is none.
std::string FirstInnerErrorText(const platform::cloud::Task<void>& task) {
    const auto error = task.Error();
    if (!error) {
        return "the delete was cancelled";
    }
    const auto inner = error->FlattenedInner();
    return inner.empty() ? error->message : inner.front().message;
}

std::string Trimmed(std::string text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // At least one non-blank exists here, so `last` is valid and not before `first`. For "
    // makeMove\n", first is 1 and last is 8, giving 8 characters: "makeMove".
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Anything without a text "type" gives an empty string, which matches no branch in Act and so
// raises no event.
std::string TypeOf(const platform::Json& message) {
    if (!message.is_object()) {
        return {};
    }
    const auto type = message.find("type");
    return type != message.end() && type->is_string() ? Trimmed(type->get<std::string>())
                                                      : std::string();
}

// Returns a reference either into `message` or to the static empty object, so callers can search
// the result without a null check but must keep `message` alive.
const platform::Json& MessageData(const platform::Json& message) {
    static const platform::Json kNone = platform::Json::object();
    if (!message.is_object()) {
        return kNone;
    }
    const auto data = message.find("messageData");
    return data == message.end() || data->is_null() ? kNone : *data;
}

// The message of that identifier in an inbox read, null when the inbox no longer holds it; looked
// at where it lies rather than copied out.
const platform::Json& MessageIn(const platform::Json& inbox, const std::string& messageId) {
    // Static because a reference to it is returned; a local would be gone by the time the caller
    // looked at it.
    static const platform::Json kAbsent;
    if (!inbox.is_object()) {
        return kAbsent;
    }
    const auto found = inbox.find(messageId);
    return found == inbox.end() ? kAbsent : *found;
}

// What a notification needs on the main thread: the key names the message, which is read
// afresh from the inbox, so the child's value is not carried across.
platform::cloud::ChildEvent WithoutValue(const platform::cloud::ChildEvent& event) {
    platform::cloud::ChildEvent slim{event.kind, std::nullopt, event.error};
    if (event.snapshot) {
        slim.snapshot.emplace(event.snapshot->Key(), platform::Json());
    }
    return slim;
}

}  // namespace

RetrieveController* RetrieveController::Instance() {
    return Marrowgate::Helpers::KeptInstance<RetrieveController>::Find();
}

void RetrieveController::Wake() {
    Marrowgate::Helpers::KeptInstance<RetrieveController>::Claim(*this);
}

void RetrieveController::Start() {
    retrievedIdData_.Clear();
}

void RetrieveController::BecameActive() {
    auto& bus = GetRuntime().Get<EventManagement::EventManager>();
    bus.AddListener(Listener<&RetrieveController::StartListeningHandler>(this));
    bus.AddListener(Listener<&RetrieveController::RestartListeningHandler>(this));
}

void RetrieveController::BecameInactive() {
    auto& bus = GetRuntime().Get<EventManagement::EventManager>();
    bus.RemoveListener(Listener<&RetrieveController::StartListeningHandler>(this));
    bus.RemoveListener(Listener<&RetrieveController::RestartListeningHandler>(this));
    Unhook();
    // Clears and notifications already under way carry the old number and are dropped when they
    // arrive. A message read under way will not be acted on either, though its message is still
    // deleted.
    ++generation_;
}

void RetrieveController::StartListeningHandler(const StartListeningEvent& event) {
    GetRuntime().Log().Info("START LISTENING: " + event.UserID);
    if (isListening_) {
        // A repeated start for the same user changes nothing, which spares the inbox another
        // emptying. RestartListeningHandler has no such check and starts over even for the same
        // user.
        if (event.UserID != listeningUserId_) {
            Restart(event.UserID);
        }
        return;
    }
    listeningUserId_ = event.UserID;
    Listen(event.UserID);
    isListening_ = true;
}

void RetrieveController::RestartListeningHandler(const RestartListeningEvent& event) {
    GetRuntime().Log().Info("Restart Listening: " + event.UserID);
    Restart(event.UserID);
}

void RetrieveController::Restart(const std::string& userId) {
    // Must come before Listen replaces `reference_`, because the listeners can only be removed
    // through the reference they were added to.
    Unhook();
    // Cuts off work of the old inbox at once, before the new one is ready. From generation 3, this
    // makes 4 for clearing the old inbox; Listen then makes 5, which is the number the new
    // listeners carry.
    const std::uint64_t generation = ++generation_;
    listeningUserId_ = userId;
    isListening_ = true;
    // No inbox has been opened yet, so there is no old one to empty first.
    if (!reference_.Valid()) {
        Listen(userId);
        return;
    }
    // `reference_` still names the old inbox here. The outcome is ignored on purpose of the
    // signature: the unnamed flag means that a failed clear still moves on to the new user.
    ClearInbox(generation,
               [userId](RetrieveController& controller, bool) { controller.Listen(userId); });
}

void RetrieveController::Listen(const std::string& userId) {
    engine::Runtime& runtime = GetRuntime();
    auto* services = runtime.Find<platform::cloud::CloudServices>();
    // The identifier becomes part of the database path, so it is checked before use. On refusal
    // neither `reference_` nor the generation has been touched.
    if (services == nullptr || !IsValidIdentifier(userId)) {
        runtime.Log().Warning("The inbox of this user cannot be listened to");
        return;
    }
    const std::uint64_t generation = ++generation_;
    reference_ = services->RootReference().Child("messages").Child(userId);
    // Hooking waits for the delete to finish, since a child listener also reports children that
    // already exist as added, and leftovers would then be handled as new messages. If the delete
    // fails, nothing is hooked.
    ClearInbox(generation, [generation, userId](RetrieveController& controller, bool cleared) {
        if (!cleared) {
            return;
        }
        controller.GetRuntime().Log().Info("Started listening: " + userId);
        controller.isInitialized_ = true;
        controller.Hook(generation);
    });
}

void RetrieveController::ClearInbox(std::uint64_t generation,
                                    std::function<void(RetrieveController&, bool cleared)> then) {
    // The delete can finish after the component is destroyed, so the continuation holds a handle
    // and checks it instead of capturing `this`.
    engine::Handle<RetrieveController> self(this);
    reference_.RemoveValueAsync().ContinueWithOnMainThread(
        [self, generation, then = std::move(then)](const platform::cloud::Task<void>& task) {
            RetrieveController* controller = self.Get();
            if (controller == nullptr || generation != controller->generation_) {
                return;
            }
            const bool cleared = task.IsCompletedSuccessfully();
            if (!cleared) {
                controller->GetRuntime().Log().Error("Error: " + FirstInnerErrorText(task));
            }
            // Runs after a failure too, leaving the decision to the caller: Listen stops, Restart
            // carries on.
            then(*controller, cleared);
        });
}

void RetrieveController::Hook(std::uint64_t generation) {
    // Filling `listenerIds_` while older listeners are attached would overwrite the identifiers
    // needed to remove them.
    Unhook();
    // Fetched here so that the callback, which may run on another thread, need not touch the
    // component. It only posts; the handle is resolved later, inside the posted job on the main
    // thread.
    platform::MainThreadQueue* queue = &GetRuntime().MainQueue();
    engine::Handle<RetrieveController> self(this);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        listenerIds_[i] = reference_.AddChildListener(
            kKinds[i], [queue, self, generation](const platform::cloud::ChildEvent& event) {
                // May come from the database's own thread.
                queue->Post([self, generation, event = WithoutValue(event)] {
                    if (RetrieveController* controller = self.Get()) {
                        controller->OnChild(generation, event);
                    }
                });
            });
    }
    hooked_ = true;
}

// Does nothing when no listeners are hooked, so callers may call it freely. `reference_` must
// still be the inbox the listeners were added to.
void RetrieveController::Unhook() {
    if (!hooked_) {
        return;
    }
    for (const platform::cloud::ListenerId id : listenerIds_) {
        reference_.RemoveChildListener(id);
    }
    hooked_ = false;
}

void RetrieveController::OnChild(std::uint64_t generation,
                                 const platform::cloud::ChildEvent& event) {
    // Removing the listeners does not take back jobs already posted to the queue, so a
    // notification from an earlier inbox can still arrive and is stopped here.
    if (!isInitialized_ || generation != generation_) {
        return;
    }
    if (event.error) {
        GetRuntime().Log().Warning(event.error->message);
        return;
    }
    static const std::string kNoKey;
    const std::string& key = event.snapshot ? event.snapshot->Key() : kNoKey;
    switch (event.kind) {
        case ChildEventKind::Changed:
            Debug("Child changed: ", key);
            return;
        case ChildEventKind::Moved:
            Debug("Child moved: ", key);
            return;
        // The deletes this class issues itself also come back this way and need no further work.
        case ChildEventKind::Removed:
            Debug("Child removed: ", key);
            return;
        case ChildEventKind::Added:
            OnAdded(key);
            return;
    }
}

void RetrieveController::OnAdded(const std::string& messageId) {
    engine::Runtime& runtime = GetRuntime();
    Debug("Child added: ", messageId);
    if (!IsValidIdentifier(messageId)) {
        runtime.Log().Warning("A message with an unusable identifier was left unread");
        return;
    }
    // Checked before the read, so a repeated notification costs a delete but can raise no second
    // event.
    if (retrievedIdData_.Contains(messageId)) {
        runtime.Log().Info("1. Already received #" + messageId);
        Delete(reference_, messageId);
        return;
    }
    retrievedIdData_.Add(messageId);
    // A copy, because `reference_` may name another user's inbox by the time the read completes,
    // and the delete must go to the inbox the message came from.
    const platform::cloud::DatabaseReference inbox = reference_;
    const std::uint64_t generation = generation_;
    engine::Handle<RetrieveController> self(this);
    inbox.GetValueAsync().ContinueWithOnMainThread(
        [self, inbox, generation,
         messageId](const platform::cloud::Task<platform::cloud::DataSnapshot>& read) {
            RetrieveController* controller = self.Get();
            if (controller == nullptr) {
                return;
            }
            // If the inbox was switched during the read, the message belongs to the earlier user
            // and raises no event; the delete below still runs.
            if (read.IsCompletedSuccessfully() && generation == controller->generation_) {
                controller->Act(MessageIn(read.Result().Value(), messageId));
            }
            controller->Delete(inbox, messageId);
        });
}

// Raises at most one event per message. A null value, meaning the message had already left the
// inbox, has an empty type and falls through to the last branch.
void RetrieveController::Act(const platform::Json& value) {
    engine::Runtime& runtime = GetRuntime();
    if (isDebugOn) {
        // Written out only when it is logged: most runs never read it.
        Debug(value.is_null() ? std::string() : platform::ToJsonText(value));
    }
    const std::string type = TypeOf(value);
    const platform::Json& data = MessageData(value);
    if (type == "startMatch") {
        const auto players = Marrowgate::Domain::PlayerData::Read(data);
        if (!players) {
            return;
        }
        // The message lists the match's players without saying which one is local, so the stored
        // "PlayerId" is used to pick out the opponent. Without a match no event is raised.
        const std::string playerId = OnlineBus::Preferences(runtime).GetString("PlayerId");
        const auto opponent = players->OpponentOf(playerId);
        if (!opponent) {
            return;
        }
        if (!IsValidIdentifier(players->masterPlayer) || !IsValidIdentifier(*opponent)) {
            runtime.Log().Warning("A match start with unusable player identifiers was dropped");
            return;
        }
        OnlineBus::Raise(runtime, OpponentFoundEvent(players->masterPlayer, *opponent));
    } else if (type == "setGameCards") {
        // Data that cannot be read as a deal gives no value, and the message is then dropped
        // without an event; moves below are treated the same way.
        if (const auto deal = Marrowgate::Domain::SetGameCardsData::Read(data)) {
            OnlineBus::Raise(runtime,
                             SetGameCardsEvent(deal->playAreaCardsList, deal->enemyCardsList,
                                               deal->playerCardsList));
        }
    } else if (type == "makeMove") {
        if (const auto move = Marrowgate::Domain::PlayerMove::Read(data)) {
            runtime.Log().Info("GetMoves: " + move->moveList);
            OnlineBus::Raise(runtime, EventManagement::OpponentSelectedCardsEvent(move->moveList));
        }
    } else if (type == "rematchOffer") {
        runtime.Log().Info("Rematch Offer");
        OnlineBus::Raise(runtime, RematchOfferedEvent());
    } else if (type == "matchTimeout") {
        // The match it ended, when the message names one the identifier rule accepts.
        std::string matchId;
        if (const auto found = data.find("matchId"); found != data.end() && found->is_string() &&
                                                     IsValidIdentifier(found->get<std::string>())) {
            matchId = found->get<std::string>();
        }
        // Raised even when no acceptable identifier was found, with `matchId` left empty, so
        // listeners must handle an empty one.
        OnlineBus::Raise(runtime, MatchTimeOutEvent(matchId));
    } else if (isDebugOn) {
        runtime.Log().Warning("Unknown type: " + type);
    }
}

void RetrieveController::Delete(const platform::cloud::DatabaseReference& inbox,
                                const std::string& messageId) {
    if (inbox.Valid()) {
        // Nothing waits for this delete or looks at its result; the cast marks the returned task
        // as deliberately dropped.
        static_cast<void>(inbox.Child(messageId).RemoveValueAsync());
    }
}

void RetrieveController::Debug(std::string_view label, std::string_view detail) {
    if (isDebugOn) {
        std::string line;
        line.reserve(label.size() + detail.size());
        line.append(label).append(detail);
        GetRuntime().Log().Info(std::move(line));
    }
}

}  // namespace Marrowgate::Controllers::FirebaseControllers
