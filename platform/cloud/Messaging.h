#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/ListenerId.h"
#include "platform/cloud/Task.h"

namespace platform::cloud {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
    std::optional<PushNotification> notification;
};

// One push delivery; a delivery may carry no message at all.
struct PushMessageEvent {
    std::optional<PushMessage> message;
};

// Push messaging. The registration token is reported through the token notification; it is a
// secret of the device and never logged. Notifications may arrive on any thread; handlers hand
// them to the main thread. After a Remove... call returns no new call of that handler starts.
class Messaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessageEvent&)>;

    Messaging() = default;
    Messaging(const Messaging&) = delete;
    Messaging& operator=(const Messaging&) = delete;
    virtual ~Messaging() = default;

    virtual ListenerId AddTokenReceivedListener(TokenHandler handler) = 0;
    virtual void RemoveTokenReceivedListener(ListenerId id) = 0;
    virtual ListenerId AddMessageReceivedListener(MessageHandler handler) = 0;
    virtual void RemoveMessageReceivedListener(ListenerId id) = 0;

    virtual Task<void> SubscribeAsync(std::string_view topic) = 0;
    virtual Task<void> RequestPermissionAsync() = 0;
};

}  // namespace platform::cloud
