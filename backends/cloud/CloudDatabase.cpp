/*
 * Reads and removes database values over HTTP and passes child events from long-lived streams to
 * listeners. One-off requests go through Request to Send, which obtains an id token first and then
 * settles the caller's task from the answer. Listeners on the same path share one PathStream,
 * which remembers the children seen so far; its mutex guards what the stream callbacks and the
 * listener methods both touch. Events reach handlers through the main-thread queue, not directly
 * from a stream callback.
 */
#include "backends/cloud/CloudDatabase.h"

#include <utility>

#include "backends/cloud/ServiceCall.h"

namespace backends::cloud {

namespace {

using platform::cloud::ChildEvent;
using platform::cloud::ChildEventKind;
using platform::cloud::DatabaseError;
using platform::cloud::DataSnapshot;
using platform::cloud::Task;
using platform::cloud::TaskCompletionSource;
using platform::cloud::TaskError;

TaskError DatabaseFailure(std::string message) {
    return TaskError::Group(
        TaskError{"DatabaseException", WithoutColons(std::move(message)), std::nullopt, {}});
}

std::string LastKey(std::string_view path) {
    // For "rooms/a" the last slash is at 5, so the key is "a"; a path without a slash is its own
    // key.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

struct ChildData {
    std::string key;
    platform::Json value;
};

std::optional<ChildData> ReadChild(const std::string& data) {
    auto json = platform::ParseJson(data);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    const auto key = json->find("key");
    if (key == json->end() || !key->is_string() || key->get<std::string>().empty()) {
        return std::nullopt;
    }
    // A missing value is accepted and read as a default-constructed Json, whereas a missing or
    // empty key rejects the whole event.
    const auto value = json->find("value");
    return ChildData{key->get<std::string>(), value == json->end() ? platform::Json() : *value};
}

}  // namespace

CloudDatabase::CloudDatabase(platform::MainThreadQueue& queue, platform::HttpClient& http,
                             std::shared_ptr<CloudAuth> auth, Options options)
    : queue_(queue), http_(http), auth_(std::move(auth)), options_(std::move(options)) {}

CloudDatabase::~CloudDatabase() {
    // The stream callbacks hold a plain pointer to this object, so the streams are stopped while
    // its members still exist.
    for (auto& entry : streams_) {
        entry.second->stream->Stop();
    }
}

void CloudDatabase::Request(std::string method, std::string_view path, Completion onAnswer,
                            std::function<void(TaskError)> onFailure) {
    Send(std::move(method), options_.databaseUrl + "value?path=" + PercentEncode(path), false,
         std::move(onAnswer), std::move(onFailure));
}

void CloudDatabase::Send(std::string method, std::string url, bool renewed, Completion onAnswer,
                         std::function<void(TaskError)> onFailure) {
    // Only a weak pointer is held, so a pending request does not keep the database alive; if it
    // has gone by the time the token arrives, nothing is sent. This needs the database to be owned
    // by a shared_ptr.
    std::weak_ptr<CloudDatabase> weak = weak_from_this();
    // The renewed flag doubles as the force-refresh argument: false on the first attempt, true on
    // the repeat.
    auth_->TokenAsync(renewed).ContinueWithOnMainThread(
        [weak, url = std::move(url), method = std::move(method), renewed,
         onAnswer = std::move(onAnswer),
         onFailure = std::move(onFailure)](const Task<std::string>& token) mutable {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!token.IsCompletedSuccessfully()) {
                onFailure(DatabaseFailure("Sign-in required."));
                return;
            }
            // A continuation runs once, so what it holds moves on to the answer's handler.
            platform::HttpRequest request = ServiceRequest(method, url, token.Result());
            self->http_.Send(
                std::move(request),
                [weak, url = std::move(url), method = std::move(method), renewed,
                 onAnswer = std::move(onAnswer),
                 onFailure = std::move(onFailure)](const platform::HttpResponse& response) {
                    if (Succeeded(response)) {
                        onAnswer(response);
                        return;
                    }
                    // The service may have let the id token lapse before this device's
                    // clock said so: once more with a renewed one.
                    if (auto again = weak.lock(); again && !renewed && response.status == 401) {
                        again->Send(method, url, true, onAnswer, onFailure);
                        return;
                    }
                    onFailure(DatabaseFailure(ReadFailure(response).message));
                });
        });
}

Task<DataSnapshot> CloudDatabase::GetValueAsync(std::string_view path) {
    if (!IsValidPath(path) || path.empty()) {
        return TaskCompletionSource<DataSnapshot>::FromError(
            queue_, DatabaseFailure("The path is not valid."));
    }
    TaskCompletionSource<DataSnapshot> source(queue_);
    // The key is copied out now because path is only a view and the answer comes after this call
    // has returned. Only an unparsable body is an error; one that parses to null still gives a
    // snapshot.
    Request(
        "GET", path,
        [source, key = LastKey(path)](const platform::HttpResponse& response) mutable {
            auto value = platform::ParseJson(response.body);
            if (!value) {
                source.TrySetError(DatabaseFailure("The database answered unreadably."));
            } else {
                source.TrySetResult(DataSnapshot(key, std::move(*value)));
            }
        },
        [source](TaskError error) mutable { source.TrySetError(std::move(error)); });
    return source.GetTask();
}

Task<void> CloudDatabase::RemoveValueAsync(std::string_view path) {
    if (!IsValidPath(path) || path.empty()) {
        return TaskCompletionSource<void>::FromError(queue_,
                                                     DatabaseFailure("The path is not valid."));
    }
    TaskCompletionSource<void> source(queue_);
    // The answer's body is ignored: a success status alone completes the task.
    Request(
        "DELETE", path, [source](const platform::HttpResponse&) mutable { source.TrySetResult(); },
        [source](TaskError error) mutable { source.TrySetError(std::move(error)); });
    return source.GetTask();
}

// Registers a listener, opening a stream only if the path has no usable one. An invalid or empty
// path still gets an id, and its error arrives later as a posted event.
platform::cloud::ListenerId CloudDatabase::AddChildListener(std::string_view path,
                                                            ChildEventKind kind,
                                                            ChildHandler handler) {
    auto listener = std::make_shared<Listener>();
    listener->id = ++lastId_;
    listener->kind = kind;
    listener->handler = std::move(handler);
    if (!IsValidPath(path) || path.empty()) {
        PostTo(listener, ChildEvent{kind, std::nullopt, DatabaseError{"The path is not valid."}});
        return listener->id;
    }
    auto found = streams_.find(std::string(path));
    if (found != streams_.end()) {
        bool cancelled = false;
        {
            std::lock_guard lock(found->second->mutex);
            cancelled = found->second->cancelled;
        }
        // A refused stream stays in the map with listeners that have already been told, so a new
        // listener replaces it with a fresh one. The flag is read in an inner scope because
        // erasing destroys the mutex, which must not be locked then.
        if (cancelled) {
            streams_.erase(found);
            found = streams_.end();
        }
    }
    if (found == streams_.end()) {
        found = streams_.emplace(std::string(path), OpenStream(std::string(path))).first;
    }
    PathStream& stream = *found->second;
    // Joining the list and replaying the known children share one lock, so no event falls between
    // them: an earlier child is replayed here, a later one comes through OnEvent. Listeners of
    // other kinds get no replay.
    std::lock_guard lock(stream.mutex);
    stream.listeners.push_back(listener);
    if (kind == ChildEventKind::Added) {
        for (const auto& [key, value] : stream.children) {
            listener->reported.insert(key);
            PostTo(listener, ChildEvent{kind, DataSnapshot(key, value), std::nullopt});
        }
    }
    return listener->id;
}

void CloudDatabase::RemoveChildListener(platform::cloud::ListenerId id) {
    for (auto it = streams_.begin(); it != streams_.end(); ++it) {
        PathStream& stream = *it->second;
        bool empty = false;
        {
            std::lock_guard lock(stream.mutex);
            auto& listeners = stream.listeners;
            const auto before = listeners.size();
            std::erase_if(listeners, [id](const std::shared_ptr<Listener>& l) {
                if (l->id == id) {
                    // Events already queued for this listener test the flag when they run, so
                    // clearing it keeps them from the handler after removal.
                    l->active = false;
                    return true;
                }
                return false;
            });
            if (listeners.size() == before) {
                continue;
            }
            empty = listeners.empty();
        }
        // The last listener takes the stream with it. This waits until the lock is released, since
        // the mutex dies with the entry, and the return below avoids advancing the erased
        // iterator.
        if (empty) {
            streams_.erase(it);
        }
        return;
    }
}

std::unique_ptr<CloudDatabase::PathStream> CloudDatabase::OpenStream(std::string path) {
    auto stream = std::make_unique<PathStream>();
    stream->path = std::move(path);
    // The callbacks can keep this pointer because the PathStream lives on the heap: moving the
    // unique_ptr into the map does not move the object.
    PathStream* raw = stream.get();
    std::weak_ptr<CloudAuth> auth = auth_;
    platform::MainThreadQueue& queue = queue_;
    ChildStream::Callbacks callbacks;
    callbacks.onEvent = [this, raw](const SseEvent& event) {
        std::lock_guard lock(raw->mutex);
        OnEvent(*raw, event);
    };
    callbacks.onRefused = [this, raw](const std::string& message) {
        std::lock_guard lock(raw->mutex);
        raw->cancelled = true;
        // A refusal goes to listeners of every kind, each under its own kind.
        for (const auto& listener : raw->listeners) {
            PostTo(listener,
                   ChildEvent{listener->kind, std::nullopt, DatabaseError{WithoutColons(message)}});
        }
    };
    // CloudAuth belongs to the main thread, so the renewal is posted there. The database is not
    // captured, so the posted work may outlive it, and nothing is renewed once the user has signed
    // out.
    callbacks.onUnauthorized = [auth, &queue] {
        queue.Post([auth] {
            if (auto owner = auth.lock(); owner && owner->CurrentUser()) {
                owner->TokenAsync(true);
            }
        });
    };
    stream->stream = std::make_unique<ChildStream>(
        options_.databaseUrl + "listen?path=" + PercentEncode(stream->path), auth_->Tokens(),
        std::move(callbacks), options_.backoff);
    return stream;
}

// The caller must hold the stream's mutex. The stored children are updated before listeners are
// considered, so a later replay starts from the newest values; events with other names are
// ignored.
void CloudDatabase::OnEvent(PathStream& stream, const SseEvent& event) {
    const auto child = ReadChild(event.data);
    if (!child) {
        return;
    }
    ChildEventKind kind = ChildEventKind::Added;
    if (event.event == "child_added") {
        stream.children[child->key] = child->value;
    } else if (event.event == "child_changed") {
        kind = ChildEventKind::Changed;
        stream.children[child->key] = child->value;
    } else if (event.event == "child_removed") {
        kind = ChildEventKind::Removed;
        stream.children.erase(child->key);
    } else {
        return;
    }
    for (const auto& listener : stream.listeners) {
        // This comes before the kind check so that Added listeners also forget the key. After "a"
        // is added, removed and added again, they hear of it twice; without this, the second
        // addition would be taken for a repeat.
        if (kind == ChildEventKind::Removed) {
            listener->reported.erase(child->key);
        }
        if (listener->kind != kind) {
            continue;
        }
        // A repeated child_added for a key this listener already knows refreshes the stored value
        // but is not reported again.
        if (kind == ChildEventKind::Added && !listener->reported.insert(child->key).second) {
            continue;
        }
        PostTo(listener, ChildEvent{kind, DataSnapshot(child->key, child->value), std::nullopt});
    }
}

void CloudDatabase::PostTo(const std::shared_ptr<Listener>& listener, ChildEvent event) {
    // The queued closure shares ownership of the listener, so it stays valid even if it is removed
    // before the event runs.
    queue_.Post([listener, event = std::move(event)] {
        if (listener->active) {
            listener->handler(event);
        }
    });
}

}  // namespace backends::cloud
