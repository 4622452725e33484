/*
 * Fans inbox events out to users' open event streams as text frames, and lets a thread gather the
 * executors' wake-ups until a batch of frames is handed over. `subscriptions_` owns the records
 * and `byUser_` points into it, so one mutex guards both and they change together. Sinks are held
 * weakly: a stream that has gone is skipped, while its record stays until `Remove`. The hand-over
 * is separate, per-thread state that the hub itself never touches.
 */
#include "server/StreamHub.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace zumbra::server {

namespace {

// Message ids are digits: those need no escaping, and every relay's frame is made with one.
bool PlainKey(const std::string& key) {
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

}  // namespace

std::string ChildEventFrame(std::string_view event, const std::string& key,
                            const std::string& valueJson) {
    // An empty `quoted` means the key is plain: a dumped JSON string has at least its two quotes,
    // so it can't be empty. An empty key counts as plain and still comes out as "".
    const std::string quoted = PlainKey(key) ? std::string() : nlohmann::json(key).dump();
    std::string frame;
    frame.reserve(40 + key.size() + quoted.size() + valueJson.size());
    // Key 0007 with value {"a":1} gives the data line {"key":"0007","value":{"a":1}}. The blank
    // line at the end closes the event, so the value must hold no raw line break, which would cut
    // the data line short.
    frame.append("event: ").append(event).append("\ndata: {\"key\":");
    if (quoted.empty()) {
        frame.append("\"").append(key).append("\"");
    } else {
        frame.append(quoted);
    }
    // The value is already JSON text from storage; splice it in rather than re-parse it.
    frame.append(",\"value\":").append(valueJson).append("}\n\n");
    return frame;
}

namespace {

// The outermost hand-over of this thread, or null; `Defer` finds it here without being passed one.
thread_local FrameHandOver* openHandOver = nullptr;

}  // namespace

void FrameHandOver::Wakes::Run() {
    // The list is emptied before the first wake runs, so a second `Run` finds nothing to repeat.
    std::vector<Wake> list = std::move(list_);
    list_.clear();
    for (const Wake& w : list) {
        w.wake(w.target);
    }
}

FrameHandOver::FrameHandOver() : open_(openHandOver == nullptr) {
    if (open_) {
        openHandOver = this;
    }
}

// After an earlier `Pass` this gets an empty list, so wake-ups already given away don't run here
// too.
FrameHandOver::~FrameHandOver() {
    Pass().Run();
}

// Must run on the thread that opened the hand-over, since it clears that thread's pointer. From
// then on `Defer` answers false there, even while this object lives on.
FrameHandOver::Wakes FrameHandOver::Pass() {
    if (!open_) {
        return {};
    }
    open_ = false;
    openHandOver = nullptr;
    return std::move(wakes_);
}

bool FrameHandOver::Defer(void (*wake)(void*), void* target) {
    if (openHandOver == nullptr) {
        return false;
    }
    // Only the raw pointer is kept, so the target must stay alive until the wake-ups have run,
    // also when `Pass` moved them to another thread.
    openHandOver->wakes_.list_.push_back(Wakes::Wake{wake, target});
    return true;
}

StreamHub::StreamHub(std::size_t maxPerUser, std::size_t maxTotal)
    : maxPerUser_(maxPerUser), maxTotal_(maxTotal) {}

std::string StreamHub::EventFrame(const std::string& event, const std::string& dataJson) {
    return "event: " + event + "\ndata: " + dataJson + "\n\n";
}

std::optional<std::uint64_t> StreamHub::Add(const std::string& uid,
                                            std::weak_ptr<StreamSubscriber> sink,
                                            std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto existing = byUser_.find(uid);
    const std::size_t open = existing == byUser_.end() ? 0 : existing->second.size();
    // Both caps are checked before anything changes, so a refusal leaves no trace. With a cap of 2
    // per user, the third stream is refused.
    if (open >= maxPerUser_ || subscriptions_.size() >= maxTotal_) {
        return std::nullopt;
    }
    const std::uint64_t id = nextId_++;
    // `nowMs` counts as the last send, so the first ping comes a full idle time after opening.
    auto [it, added] = subscriptions_.emplace(id, Subscription{uid, std::move(sink), {}, nowMs});
    byUser_[uid].push_back(&it->second);
    return id;
}

void StreamHub::Remove(std::uint64_t id, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = subscriptions_.find(id);
    if (it == subscriptions_.end()) {
        return;
    }
    const std::string uid = it->second.uid;
    auto list = byUser_.find(uid);
    if (list != byUser_.end()) {
        // The pointer leaves the user's list before the record is erased below, or the list would
        // be left pointing at a destroyed node.
        std::erase(list->second, &it->second);
        if (list->second.empty()) {
            // No empty list is kept: `IsConnected` takes the mere presence of the entry as an open
            // stream. The closing time is noted only here, when the last stream goes.
            byUser_.erase(list);
            closedAtByUser_[uid] = nowMs;
        }
    }
    subscriptions_.erase(it);
}

// Needs `mutex_` held by the caller. Keys compare as text, which matches their order because
// message ids are zero-padded: after "0010", both "0009" and a second "0010" are dropped. A replay
// must therefore report older keys before a newer one goes out live, or the older ones never reach
// the stream.
void StreamHub::SendAdded(Subscription& s, std::string key, std::string valueJson,
                          std::int64_t nowMs) {
    if (!s.lastAddedKey.empty() && key <= s.lastAddedKey) {
        return;
    }
    s.lastAddedKey = key;
    s.lastSentMs = nowMs;
    if (auto sink = s.sink.lock()) {
        sink->SendChild("child_added", std::move(key), std::move(valueJson));
    }
}

// Called for every relay under the state lock: the frame is made up by the stream, and the last
// (mostly the only) stream of the user takes the texts themselves.
void StreamHub::ChildAdded(const std::string& uid, std::string key, std::string valueJson,
                           std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto found = byUser_.find(uid);
    if (found == byUser_.end()) {
        return;
    }
    const std::vector<Subscription*>& list = found->second;
    // Writing `i + 1 < size` avoids the wrap-around of `size - 1` on an empty list. With three
    // streams, two get copies and the third takes the originals.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        SendAdded(*list[i], key, valueJson, nowMs);
    }
    if (!list.empty()) {
        SendAdded(*list.back(), std::move(key), std::move(valueJson), nowMs);
    }
}

void StreamHub::ReplayAdded(std::uint64_t id, const std::string& key, const std::string& valueJson,
                            std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = subscriptions_.find(id);
    if (it != subscriptions_.end()) {
        SendAdded(it->second, key, valueJson, nowMs);
    }
}

void StreamHub::ChildRemoved(const std::string& uid, const std::string& key,
                             const std::string& valueJson, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto found = byUser_.find(uid);
    if (found == byUser_.end()) {
        return;
    }
    // One frame serves all the user's streams. Removals aren't checked against `lastAddedKey`, so
    // a stream may hear of a removal for a child it was never told about.
    const std::string frame = ChildEventFrame("child_removed", key, valueJson);
    for (Subscription* subscription : found->second) {
        Subscription& s = *subscription;
        s.lastSentMs = nowMs;
        if (auto sink = s.sink.lock()) {
            sink->Send(frame);
        }
    }
}

void StreamHub::Ping(std::int64_t nowMs, std::int64_t idleMs) {
    std::lock_guard lock(mutex_);
    for (auto& [id, s] : subscriptions_) {
        // Any frame restarts the wait, not just a ping: with `idleMs` 15000 and a last send at
        // 10000, the ping is due from 25000 on.
        if (nowMs - s.lastSentMs >= idleMs) {
            s.lastSentMs = nowMs;
            if (auto sink = s.sink.lock()) {
                // A line starting with a colon is a comment in the event stream format, so clients
                // ignore it.
                sink->Send(": ping\n\n");
            }
        }
    }
}

// Strong references are gathered under the lock and `Finish` is called after it is released, so a
// stream that answers by calling `Remove` doesn't block on the same mutex. The records themselves
// stay until `Remove`.
void StreamHub::CancelUser(const std::string& uid, const std::string& message) {
    std::vector<std::shared_ptr<StreamSubscriber>> sinks;
    {
        std::lock_guard lock(mutex_);
        auto found = byUser_.find(uid);
        if (found != byUser_.end()) {
            for (const Subscription* s : found->second) {
                if (auto sink = s->sink.lock()) {
                    sinks.push_back(std::move(sink));
                }
            }
        }
    }
    const std::string frame = EventFrame("cancel", nlohmann::json{{"message", message}}.dump());
    for (auto& sink : sinks) {
        sink->Finish(frame);
    }
}

void StreamHub::CancelAll(const std::string& message) {
    std::vector<std::shared_ptr<StreamSubscriber>> sinks;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, s] : subscriptions_) {
            if (auto sink = s.sink.lock()) {
                sinks.push_back(std::move(sink));
            }
        }
    }
    const std::string frame = EventFrame("cancel", nlohmann::json{{"message", message}}.dump());
    for (auto& sink : sinks) {
        sink->Finish(frame);
    }
}

bool StreamHub::IsConnected(const std::string& uid) const {
    std::lock_guard lock(mutex_);
    return byUser_.contains(uid);
}

// Reopening a stream doesn't clear the noted time, so the answer tells of an absence only while
// `IsConnected` is false.
std::int64_t StreamHub::DisconnectedSinceMs(const std::string& uid) const {
    std::lock_guard lock(mutex_);
    auto it = closedAtByUser_.find(uid);
    return it == closedAtByUser_.end() ? 0 : it->second;
}

void StreamHub::ForgetClosedBefore(std::int64_t closedBeforeMs) {
    std::lock_guard lock(mutex_);
    std::erase_if(closedAtByUser_,
                  [closedBeforeMs](const auto& item) { return item.second < closedBeforeMs; });
}

std::size_t StreamHub::RememberedClosings() const {
    std::lock_guard lock(mutex_);
    return closedAtByUser_.size();
}

std::size_t StreamHub::OpenStreams() const {
    std::lock_guard lock(mutex_);
    return subscriptions_.size();
}

}  // namespace zumbra::server
