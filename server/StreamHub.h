#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zumbra::server {

// The text of a child's event frame ("child_added", "child_removed"), its value being JSON.
std::string ChildEventFrame(std::string_view event, const std::string& key,
                            const std::string& valueJson);

// The receiving end of one open event stream. Every call must return at once (they queue the
// frame for the stream's own executor); they may come from any thread, and a stream takes the
// frames in the order of the calls.
class StreamSubscriber {
public:
    virtual ~StreamSubscriber() = default;
    virtual void Send(std::string frame) = 0;
    // A child's event frame, which a stream may make up on its own executor instead.
    virtual void SendChild(std::string_view event, std::string key, std::string valueJson) {
        Send(ChildEventFrame(event, key, valueJson));
    }
    // Sends a last frame, then ends the stream.
    virtual void Finish(std::string frame) = 0;
};

// While one lives on a thread, the streams' executors are woken once at its end for all the
// frames handed to them from that thread meanwhile, instead of once per frame: the committing
// thread reports a whole group's messages in one go. The frames keep their order. One opened
// while another is open on the thread leaves the wake-ups to the outer one.
class FrameHandOver {
public:
    // The wake-ups a hand-over collected; any thread may run them.
    class Wakes {
    public:
        // Each runs once.
        void Run();

    private:
        friend class FrameHandOver;
        struct Wake {
            void (*wake)(void*);
            void* target;
        };
        std::vector<Wake> list_;
    };

    FrameHandOver();
    ~FrameHandOver();
    FrameHandOver(const FrameHandOver&) = delete;
    FrameHandOver& operator=(const FrameHandOver&) = delete;

    // Ends the hand-over at once and gives its wake-ups to the caller, to run them elsewhere
    // (on a thread less busy); until they run, the frames wait in their executors' queues.
    Wakes Pass();

    // For a stream's executor: false when no hand-over is open on this thread; otherwise
    // `wake(target)` runs once the hand-over ends.
    static bool Defer(void (*wake)(void*), void* target);

private:
    Wakes wakes_;
    bool open_;  // the outermost on its thread, not yet ended
};

// Open inbox event streams by user, and which users have had none for how long. Each
// subscription reports a child as added at most once: keys only grow, so an add whose key is not
// above the last one reported is dropped.
class StreamHub {
public:
    StreamHub(std::size_t maxPerUser, std::size_t maxTotal);
    StreamHub(const StreamHub&) = delete;
    StreamHub& operator=(const StreamHub&) = delete;

    // nullopt when the user or the server has reached its cap.
    std::optional<std::uint64_t> Add(const std::string& uid, std::weak_ptr<StreamSubscriber> sink,
                                     std::int64_t nowMs);
    void Remove(std::uint64_t id, std::int64_t nowMs);

    // Reports an added child to every stream of the user, or to one subscription only (replay).
    void ChildAdded(const std::string& uid, std::string key, std::string valueJson,
                    std::int64_t nowMs);
    void ReplayAdded(std::uint64_t id, const std::string& key, const std::string& valueJson,
                     std::int64_t nowMs);
    void ChildRemoved(const std::string& uid, const std::string& key, const std::string& valueJson,
                      std::int64_t nowMs);

    // Sends the keep-alive comment to every stream quiet for `idleMs`.
    void Ping(std::int64_t nowMs, std::int64_t idleMs);
    void CancelUser(const std::string& uid, const std::string& message);
    void CancelAll(const std::string& message);

    bool IsConnected(const std::string& uid) const;
    // When the user's last stream closed; 0 when none ever closed during this run.
    std::int64_t DisconnectedSinceMs(const std::string& uid) const;
    std::size_t OpenStreams() const;
    // Forgets when users' last streams closed, for those closed before `closedBeforeMs`: past the
    // time a started match waits for a player, nothing asks any more, and the table would grow
    // with every user who ever listened.
    void ForgetClosedBefore(std::int64_t closedBeforeMs);
    std::size_t RememberedClosings() const;

    static std::string EventFrame(const std::string& event, const std::string& dataJson);

private:
    struct Subscription {
        std::string uid;
        std::weak_ptr<StreamSubscriber> sink;
        std::string lastAddedKey;
        std::int64_t lastSentMs = 0;
    };

    void SendAdded(Subscription& s, std::string key, std::string valueJson, std::int64_t nowMs);

    std::size_t maxPerUser_;
    std::size_t maxTotal_;
    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    // Nodes stay where they are, so the user's list holds them directly.
    std::unordered_map<std::uint64_t, Subscription> subscriptions_;
    std::unordered_map<std::string, std::vector<Subscription*>> byUser_;
    std::unordered_map<std::string, std::int64_t> closedAtByUser_;
};

}  // namespace zumbra::server
