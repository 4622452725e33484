/*
 * Drives coroutines from their first run to the destruction of their frames. Start wraps a
 * coroutine in a shared record and runs it at once up to its first wait; Suspend stores what it
 * waits for, and the two per-frame passes pick the records whose wait is over and hand them to
 * Resume. Resume and End share the waiting, running and ended flags, which decide whether a frame
 * may be continued or destroyed now. Ended records stay listed until Compact removes them after a
 * pass.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {
namespace detail {

// State of one started routine. waiting is true only between Suspend and the next Resume or End,
// running only while its code executes, and ended is set just before the frame is destroyed.
struct RoutineRecord {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Routine::HandleType top;
    // Where the next resume continues: the handle given to the last Suspend, or null before the
    // first wait, when top is resumed instead.
    std::coroutine_handle<> leaf;
    const Component* host = nullptr;
    Handle<Component> hostAlive;
    WaitSpec wait;
    std::uint64_t issuedFrame = 0;
    double issuedGameTime = 0.0;
    double issuedRealTime = 0.0;
    bool issuedInEndOfFramePass = false;
    bool waiting = false;
    bool running = false;
    bool stopRequested = false;
    bool ended = false;
};

}  // namespace detail

namespace {

// Fixed frame steps add up with rounding error; a wait of exactly N frames must not slip to N+1.
constexpr double kTimeTolerance = 1e-9;

// Zero or negative waits are over at once. With a wait of 1.0 issued at 0.0, ten steps of 0.1 add
// up to 0.9999999999999999, which the tolerance still accepts.
bool SecondsOver(double issuedAt, double seconds, double now) {
    return seconds <= 0.0 || now + kTimeTolerance >= issuedAt + seconds;
}

}  // namespace

void detail::Suspend(RoutineRecord& record, std::coroutine_handle<> leaf, WaitSpec spec) {
    const Clock& clock = record.scheduler->GetRuntime().Time();
    record.leaf = leaf;
    record.wait = std::move(spec);
    record.issuedFrame = clock.FrameCount();
    record.issuedGameTime = clock.GameTime();
    record.issuedRealTime = clock.RealTime();
    record.issuedInEndOfFramePass = record.scheduler->inEndOfFramePass_;
    record.waiting = true;
}

void detail::Fail(RoutineRecord* record, std::exception_ptr error) noexcept {
    if (record == nullptr) {
        return;
    }
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // Set before logging, so Resume ends the routine even when the log call throws.
    record->stopRequested = true;
    try {
        record->scheduler->GetRuntime().Log().Error("Routine ended by an exception: " + what);
    } catch (...) {
    }
}

bool RoutineHandle::Running() const {
    auto record = record_.lock();
    return record && !record->ended;
}

RoutineScheduler::RoutineScheduler(Runtime& runtime) : runtime_(&runtime) {}

RoutineScheduler::~RoutineScheduler() {
    // Guards run by End may start routines, which land in the emptied list; the loop repeats until
    // none is left.
    while (!records_.empty()) {
        auto batch = std::exchange(records_, {});
        for (const auto& record : batch) {
            End(record);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    if (!host.Owner().ActiveInHierarchy()) {
        runtime_->Log().Warning("Routine not started: " + host.Owner().Name() + " is inactive");
        return {};
    }
    auto record = std::make_shared<detail::RoutineRecord>();
    record->scheduler = this;
    record->id = nextId_++;
    record->top = routine.Release();
    record->top.promise().record = record.get();
    record->host = &host;
    record->hostAlive = Handle<Component>(&host);
    // Listed before it runs, so a StopAll called from its first stretch finds it.
    records_.push_back(record);
    Resume(record);
    return RoutineHandle(record);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineRecord>& record) {
    record->waiting = false;
    record->running = true;
    std::coroutine_handle<> next = record->leaf ? record->leaf : record->top;
    next.resume();
    record->running = false;
    // Not waiting on one of ours (done, failed, or parked on a foreign awaitable): it ends.
    if (record->top.done() || record->stopRequested || !record->waiting) {
        End(record);
    }
}

void RoutineScheduler::End(const std::shared_ptr<detail::RoutineRecord>& record) {
    if (record->ended) {
        return;
    }
    // A coroutine cannot be destroyed while it executes, so a routine that stops itself is only
    // marked; Resume calls End again once control returns.
    if (record->running) {
        record->stopRequested = true;
        return;
    }
    record->ended = true;
    record->waiting = false;
    record->wait.until = nullptr;
    // The frame's destruction runs the routine's guards, which may use this scheduler.
    if (auto top = std::exchange(record->top, {})) {
        top.destroy();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    if (auto record = routine.Record().lock(); record && record->scheduler == this) {
        End(record);
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    // The count is taken first, so routines started by the guards of the ended ones are left
    // alone.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        auto record = records_[i];
        if (record->host == &host) {
            End(record);
        }
    }
}

void RoutineScheduler::ResumeDue() {
    const Clock& clock = runtime_->Time();
    const std::uint64_t frame = clock.FrameCount();
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        // This copy keeps the record alive, and the index loop stays valid, if a resumed routine
        // starts others and the list reallocates.
        auto record = records_[i];
        if (record->ended || record->running || !record->waiting) {
            continue;
        }
        if (!record->hostAlive) {
            End(record);
            continue;
        }
        // A wait issued in frame 7 is first looked at in frame 8, even one of zero seconds.
        if (record->issuedFrame >= frame) {
            continue;
        }
        bool due = false;
        switch (record->wait.kind) {
            case detail::WaitKind::NextFrame:
                due = true;
                break;
            case detail::WaitKind::GameSeconds:
                due = SecondsOver(record->issuedGameTime, record->wait.seconds, clock.GameTime());
                break;
            case detail::WaitKind::RealSeconds:
                due = SecondsOver(record->issuedRealTime, record->wait.seconds, clock.RealTime());
                break;
            case detail::WaitKind::EndOfFrame:
                break;
            case detail::WaitKind::Until:
                try {
                    // An empty condition counts as met.
                    due = !record->wait.until || record->wait.until();
                } catch (const std::exception& error) {
                    runtime_->Log().Error(std::string("Routine condition failed: ") + error.what());
                    End(record);
                    continue;
                }
                break;
        }
        if (due) {
            Resume(record);
        }
    }
    // Done after the loop, because erasing inside it would shift the indexes.
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t frame = runtime_->Time().FrameCount();
    inEndOfFramePass_ = true;
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        auto record = records_[i];
        if (record->ended || record->running || !record->waiting ||
            record->wait.kind != detail::WaitKind::EndOfFrame) {
            continue;
        }
        if (!record->hostAlive) {
            End(record);
            continue;
        }
        // An end-of-frame wait issued during the updates of frame 7 resumes in frame 7; one issued
        // inside this pass waits for the pass of frame 8.
        if (record->issuedFrame == frame && record->issuedInEndOfFramePass) {
            continue;
        }
        Resume(record);
    }
    inEndOfFramePass_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(records_, [](const auto& record) { return record->ended; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(records_, [](const auto& record) { return !record->ended; }));
}

}  // namespace engine
