#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/CredentialStore.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/Messaging.h"

namespace backends::cloud {

// Push messaging on a desktop: the device's registration token is made once per installation (32
// random bytes, hex) and kept in the credential store; each token listener hears it on a later
// main-thread drain. Permission is always granted and topic subscriptions are kept for the run.
// Messages reach the listeners only through Deliver(). Main thread only.
class LocalMessaging final : public platform::cloud::Messaging {
public:
    static constexpr std::string_view kTokenKey = "cloud.push.token";

    // credentials may be null: the token then lasts for the run.
    LocalMessaging(platform::MainThreadQueue& queue, platform::CredentialStore* credentials);

    platform::cloud::ListenerId AddTokenReceivedListener(TokenHandler handler) override;
    void RemoveTokenReceivedListener(platform::cloud::ListenerId id) override;
    platform::cloud::ListenerId AddMessageReceivedListener(MessageHandler handler) override;
    void RemoveMessageReceivedListener(platform::cloud::ListenerId id) override;
    platform::cloud::Task<void> SubscribeAsync(std::string_view topic) override;
    platform::cloud::Task<void> RequestPermissionAsync() override;

    // Hands a message to the message listeners on a later drain.
    void Deliver(platform::cloud::PushMessageEvent message);
    [[nodiscard]] const std::set<std::string>& Topics() const { return topics_; }

private:
    platform::MainThreadQueue& queue_;
    std::string token_;
    platform::cloud::ListenerId lastId_ = 0;
    // Shared with posted deliveries, which run only while their listener is still added.
    std::shared_ptr<std::map<platform::cloud::ListenerId, TokenHandler>> tokenListeners_;
    std::shared_ptr<std::map<platform::cloud::ListenerId, MessageHandler>> messageListeners_;
    std::set<std::string> topics_;
};

}  // namespace backends::cloud
