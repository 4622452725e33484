#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/olderonline/OlderOnlineTableService.h"

// A weak reference to the older online client on the carrier: empty once the client's component
// is gone, so a table outliving it hands nothing to a dead client.
class OlderOnlineClient {
public:
    OlderOnlineClient() = default;

    // The first component of `carrier` that serves the older online table, if any.
    [[nodiscard]] static OlderOnlineClient On(const engine::GameObject& carrier) {
        OlderOnlineClient client;
        if (auto* service = carrier.GetComponent<OlderOnlineTableService>()) {
            client.host_ = dynamic_cast<engine::Component*>(service);
            client.service_ = service;
        }
        return client;
    }

    [[nodiscard]] OlderOnlineTableService* Get() const {
        return host_.Get() != nullptr ? service_ : nullptr;
    }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] OlderOnlineTableService* operator->() const { return Get(); }

private:
    engine::Handle<engine::Component> host_;
    OlderOnlineTableService* service_ = nullptr;
};
