/*
 * Holds named calls in the order they were asked and fires the due ones from RunDue. Cancelling
 * and firing only mark an entry; RunDue erases marked entries at its end, so positions stay valid
 * while actions schedule or cancel other calls.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Component.h"

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-9;

}  // namespace

void DelayedCalls::Schedule(Component& host, std::string name, double seconds,
                            std::function<void()> action) {
    // A negative delay counts as 0. The frame number is kept so that even a zero delay waits:
    // asked in frame 10, it fires in frame 11 at the earliest.
    calls_.push_back({&host, Handle<Component>(&host), std::move(name),
                      clock_->GameTime() + std::max(0.0, seconds), clock_->FrameCount(),
                      std::move(action)});
}

void DelayedCalls::Cancel(const Component& host, std::string_view name) {
    for (auto& call : calls_) {
        if (call.host == &host && call.name == name) {
            call.cancelled = true;
        }
    }
}

void DelayedCalls::CancelAll(const Component& host) {
    for (auto& call : calls_) {
        if (call.host == &host) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::Pending(const Component& host, std::string_view name) const {
    return std::ranges::any_of(calls_, [&](const Call& call) {
        return !call.cancelled && call.host == &host && call.name == name;
    });
}

std::size_t DelayedCalls::PendingCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(calls_, [](const Call& call) { return !call.cancelled; }));
}

void DelayedCalls::RunDue() {
    const double now = clock_->GameTime();
    const std::uint64_t frame = clock_->FrameCount();
    // Positions rather than pointers, because an action may schedule a call and make the vector
    // reallocate.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (!call.cancelled && call.frame < frame && now + kTimeTolerance >= call.due) {
            due.push_back(i);
        }
    }
    // Earlier due times go first and equal ones keep the order asked: 2.0, 1.5, 2.0 fires second,
    // first, third.
    std::ranges::stable_sort(
        due, [this](std::size_t a, std::size_t b) { return calls_[a].due < calls_[b].due; });
    for (std::size_t index : due) {
        // A call fired earlier in this pass may have cancelled this one.
        Call& call = calls_[index];
        if (call.cancelled) {
            continue;
        }
        // Marked before it runs, so the action sees itself as no longer pending and can schedule
        // the same name again.
        call.cancelled = true;
        if (!call.alive) {
            continue;
        }
        // Moved out first, since growing calls_ during the action would destroy the function being
        // run.
        auto action = std::move(call.action);
        action();
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace engine
