#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class Runtime;

// Runs the routines of one runtime: resumes them in step 6 in the order they were started, and
// end-of-frame waits in step 7. Owns every started coroutine frame; ending a routine destroys
// its frame outside any iteration, so clean-up guards may start, stop or destroy anything.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    // Destroys the frames still running (their guards run).
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component& host);

    // Frame step 6 (routines part).
    void ResumeDue();
    // Frame step 7 (first part).
    void ResumeEndOfFrame();

    [[nodiscard]] std::size_t RunningCount() const;
    [[nodiscard]] Runtime& GetRuntime() const { return *runtime_; }

private:
    friend void detail::Suspend(detail::RoutineRecord&, std::coroutine_handle<>, detail::WaitSpec);

    void Resume(const std::shared_ptr<detail::RoutineRecord>& record);
    void End(const std::shared_ptr<detail::RoutineRecord>& record);
    void Compact();

    Runtime* runtime_;
    std::vector<std::shared_ptr<detail::RoutineRecord>> records_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFramePass_ = false;
};

}  // namespace engine
