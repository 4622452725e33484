#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Clock;
class Component;

// Calls by operation name on a component, fired on the game clock (Component::CallLater).
// A call fires in step 6 of a later frame than the one it was asked in, once the game clock has
// reached its time; calls due in the same frame fire in the order they were asked.
class DelayedCalls {
public:
    explicit DelayedCalls(const Clock& clock) : clock_(&clock) {}
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Schedule(Component& host, std::string name, double seconds, std::function<void()> action);
    void Cancel(const Component& host, std::string_view name);
    void CancelAll(const Component& host);
    [[nodiscard]] bool Pending(const Component& host, std::string_view name) const;
    [[nodiscard]] std::size_t PendingCount() const;

    // Frame step 6 (delayed-calls part).
    void RunDue();

private:
    struct Call {
        const Component* host;
        Handle<Component> alive;
        std::string name;
        double due;
        std::uint64_t frame;
        std::function<void()> action;
        bool cancelled = false;
    };

    const Clock* clock_;
    std::vector<Call> calls_;
};

}  // namespace engine
