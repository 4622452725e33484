/*
 * Keeps token and message handlers in two shared maps and reaches them through tasks posted to the
 * queue. A task holds a weak pointer to its map and the listener's id, and looks the handler up
 * only when it runs. It does nothing if the map or the entry has gone by then.
 */
#include "backends/cloud/LocalMessaging.h"

#include <array>
#include <random>
#include <utility>

namespace backends::cloud {

namespace {

// Takes the low 8 bits of each of 32 draws and writes them as two digits, high half first: 0x3A
// becomes "3a", and the token is 64 characters long.
std::string NewToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string token;
    for (int i = 0; i < 32; ++i) {
        const auto byte = static_cast<unsigned>(device()) & 0xFFU;
        token += kHex[byte >> 4U];
        token += kHex[byte & 0x0FU];
    }
    return token;
}

}  // namespace

LocalMessaging::LocalMessaging(platform::MainThreadQueue& queue,
                               platform::CredentialStore* credentials)
    : queue_(queue),
      tokenListeners_(std::make_shared<std::map<platform::cloud::ListenerId, TokenHandler>>()),
      messageListeners_(std::make_shared<std::map<platform::cloud::ListenerId, MessageHandler>>()) {
    if (credentials) {
        token_ = credentials->Get(kTokenKey).value_or(std::string());
    }
    // A missing and an empty stored token are treated alike: a new one is made and, given a store,
    // put there for the next run.
    if (token_.empty()) {
        token_ = NewToken();
        if (credentials) {
            credentials->Put(kTokenKey, token_);
        }
    }
}

platform::cloud::ListenerId LocalMessaging::AddTokenReceivedListener(TokenHandler handler) {
    // The counter is shared with the message listeners, so an id belongs to one listener of either
    // kind.
    const auto id = ++lastId_;
    tokenListeners_->emplace(id, std::move(handler));
    std::weak_ptr<std::map<platform::cloud::ListenerId, TokenHandler>> weak = tokenListeners_;
    queue_.Post([weak, id, token = token_] {
        if (auto listeners = weak.lock()) {
            if (auto it = listeners->find(id); it != listeners->end()) {
                // The handler may remove its own listener, which destroys the map's function; the
                // copy keeps the running one alive.
                const TokenHandler copy = it->second;
                copy(token);
            }
        }
    });
    return id;
}

void LocalMessaging::RemoveTokenReceivedListener(platform::cloud::ListenerId id) {
    tokenListeners_->erase(id);
}

platform::cloud::ListenerId LocalMessaging::AddMessageReceivedListener(MessageHandler handler) {
    const auto id = ++lastId_;
    messageListeners_->emplace(id, std::move(handler));
    return id;
}

void LocalMessaging::RemoveMessageReceivedListener(platform::cloud::ListenerId id) {
    messageListeners_->erase(id);
}

platform::cloud::Task<void> LocalMessaging::SubscribeAsync(std::string_view topic) {
    // Subscribing to the same topic again changes nothing, as the set holds it once.
    topics_.emplace(topic);
    return platform::cloud::TaskCompletionSource<void>::FromResult(queue_);
}

platform::cloud::Task<void> LocalMessaging::RequestPermissionAsync() {
    return platform::cloud::TaskCompletionSource<void>::FromResult(queue_);
}

void LocalMessaging::Deliver(platform::cloud::PushMessageEvent message) {
    std::weak_ptr<std::map<platform::cloud::ListenerId, MessageHandler>> weak = messageListeners_;
    // Posts one task per listener present now, each with its own copy of the message; listeners
    // added later do not hear it.
    for (const auto& entry : *messageListeners_) {
        queue_.Post([weak, id = entry.first, message] {
            if (auto listeners = weak.lock()) {
                if (auto it = listeners->find(id); it != listeners->end()) {
                    const MessageHandler copy = it->second;
                    copy(message);
                }
            }
        });
    }
}

}  // namespace backends::cloud
