#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backends/cloud/ChildStream.h"
#include "backends/cloud/CloudAuth.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Logger.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/RealtimeDatabase.h"

namespace backends::cloud {

// The realtime database of zumbra-server: reads and deletes through <databaseUrl>value, child
// notifications from one event stream (<databaseUrl>listen) per listened path, shared by all the
// handlers of that path. Every request carries the signed-in user's id token.
//
// A handler added to a path whose stream already runs is first told of the children known so far
// (Added, in key order). Each handler hears Added once per child while the child stays, also
// across reconnects, whose replay repeats the existing children. A cancel from the service ends
// the path's stream: every handler of it hears one notification with the error, and adding a
// handler to the path later opens a new stream. Notifications are posted to the main-thread
// queue and run there only while their handler is still added. Main thread only.
class CloudDatabase final : public platform::cloud::RealtimeDatabase,
                            public std::enable_shared_from_this<CloudDatabase> {
public:
    struct Options {
        // Ends in "/".
        std::string databaseUrl;
        platform::Logger logger;
        ChildStream::Backoff backoff;
    };

    CloudDatabase(platform::MainThreadQueue& queue, platform::HttpClient& http,
                  std::shared_ptr<CloudAuth> auth, Options options);
    // Ends every stream.
    ~CloudDatabase() override;

    platform::cloud::Task<platform::cloud::DataSnapshot> GetValueAsync(
        std::string_view path) override;
    platform::cloud::Task<void> RemoveValueAsync(std::string_view path) override;
    platform::cloud::ListenerId AddChildListener(std::string_view path,
                                                 platform::cloud::ChildEventKind kind,
                                                 ChildHandler handler) override;
    void RemoveChildListener(platform::cloud::ListenerId id) override;

private:
    struct Listener {
        platform::cloud::ListenerId id = 0;
        platform::cloud::ChildEventKind kind = platform::cloud::ChildEventKind::Added;
        ChildHandler handler;
        // Main thread only.
        bool active = true;
        // Under the path's mutex: the children this handler has been told were added.
        std::set<std::string> reported;
    };

    struct PathStream {
        std::string path;
        // Guards children, listeners and cancelled against the stream's thread.
        std::mutex mutex;
        std::map<std::string, platform::Json> children;
        std::vector<std::shared_ptr<Listener>> listeners;
        bool cancelled = false;
        // Last, so that it stops before the rest goes.
        std::unique_ptr<ChildStream> stream;
    };

    using Completion = std::function<void(const platform::HttpResponse&)>;

    void Request(std::string method, std::string_view path, Completion onAnswer,
                 std::function<void(platform::cloud::TaskError)> onFailure);
    // renewed: the id token is renewed first (a 401 answer is then final).
    void Send(std::string method, std::string url, bool renewed, Completion onAnswer,
              std::function<void(platform::cloud::TaskError)> onFailure);
    std::unique_ptr<PathStream> OpenStream(std::string path);
    // Both under the path's mutex, from the stream's thread.
    void OnEvent(PathStream& stream, const SseEvent& event);
    void PostTo(const std::shared_ptr<Listener>& listener, platform::cloud::ChildEvent event);

    platform::MainThreadQueue& queue_;
    platform::HttpClient& http_;
    std::shared_ptr<CloudAuth> auth_;
    Options options_;
    platform::cloud::ListenerId lastId_ = 0;
    std::map<std::string, std::unique_ptr<PathStream>> streams_;
};

}  // namespace backends::cloud
