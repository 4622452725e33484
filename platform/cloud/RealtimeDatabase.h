#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/ListenerId.h"
#include "platform/cloud/Task.h"

namespace platform::cloud {

enum class ChildEventKind { Added, Changed, Moved, Removed };

struct DatabaseError {
    std::string message;
};

// One child notification: a snapshot of the child, or the error that ended the listening.
struct ChildEvent {
    ChildEventKind kind = ChildEventKind::Added;
    std::optional<DataSnapshot> snapshot;
    std::optional<DatabaseError> error;
};

// The realtime database. Paths are slash-separated keys from the root ("messages/<uid>"); a key
// is never empty and holds none of . # $ [ ]. A call on an invalid path faults its task (or, for a
// listener, reports one error notification).
//
// Child notifications: when a handler is added, Added is reported for every child that exists
// already, in key order, then for each new child as it arrives; one subscription never reports
// the same child as added twice while it stays. Moved is never reported (there are no ordered
// queries). Notifications may arrive on any thread; handlers hand them to the main thread. After
// RemoveChildListener returns no new call of that handler starts.
class RealtimeDatabase {
public:
    using ChildHandler = std::function<void(const ChildEvent&)>;

    RealtimeDatabase() = default;
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;
    virtual ~RealtimeDatabase() = default;

    virtual Task<DataSnapshot> GetValueAsync(std::string_view path) = 0;
    virtual Task<void> RemoveValueAsync(std::string_view path) = 0;
    virtual ListenerId AddChildListener(std::string_view path, ChildEventKind kind,
                                        ChildHandler handler) = 0;
    virtual void RemoveChildListener(ListenerId id) = 0;

    // True for a path of valid keys (the root is the empty path).
    [[nodiscard]] static bool IsValidPath(std::string_view path);
};

// A location in a realtime database, as a value: cheap to copy, it keeps the database alive.
class DatabaseReference {
public:
    DatabaseReference() = default;
    [[nodiscard]] static DatabaseReference Root(std::shared_ptr<RealtimeDatabase> database);

    // The reference at a key or a slash-separated relative path below this one.
    [[nodiscard]] DatabaseReference Child(std::string_view path) const;

    [[nodiscard]] bool Valid() const { return database_ != nullptr; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    // The last key of the path; empty at the root.
    [[nodiscard]] std::string Key() const;

    Task<DataSnapshot> GetValueAsync() const { return database_->GetValueAsync(path_); }
    Task<void> RemoveValueAsync() const { return database_->RemoveValueAsync(path_); }
    ListenerId AddChildListener(ChildEventKind kind, RealtimeDatabase::ChildHandler handler) const {
        return database_->AddChildListener(path_, kind, std::move(handler));
    }
    void RemoveChildListener(ListenerId id) const { database_->RemoveChildListener(id); }

    friend bool operator==(const DatabaseReference& a, const DatabaseReference& b) {
        return a.database_ == b.database_ && a.path_ == b.path_;
    }

private:
    DatabaseReference(std::shared_ptr<RealtimeDatabase> database, std::string path)
        : database_(std::move(database)), path_(std::move(path)) {}

    std::shared_ptr<RealtimeDatabase> database_;
    std::string path_;
};

}  // namespace platform::cloud
