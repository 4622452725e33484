#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/cloud/TaskError.h"

namespace platform::cloud {

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

[[nodiscard]] std::string_view TaskStatusName(TaskStatus status);

template <class T>
class Task;

namespace detail {

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState {
    explicit TaskState(MainThreadQueue& q) : queue(&q) {}

    // The queue belongs to the runtime that owns the service that made the task; the service
    // ends its workers before the runtime drops the queue, so it outlives every completion.
    MainThreadQueue* queue;
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    std::optional<TaskValue<T>> value;
    std::optional<TaskError> error;
    // Kept without a handle to this state, so a task that never ends leaves no cycle behind.
    std::vector<std::function<void(const Task<T>&)>> continuations;
};

}  // namespace detail

template <class T>
class TaskCompletionSource;

// The pending or final outcome of an asynchronous service call: it ends exactly once, as
// Completed (with a result unless T is void), Faulted (with an error) or Canceled. A Task is a
// cheap shared handle; copies see the same outcome. Reading it is thread-safe.
template <class T>
class Task {
public:
    using Value = detail::TaskValue<T>;
    using Continuation = std::function<void(const Task<T>&)>;

    // A task of no call; Valid() is false and nothing else may be asked of it.
    Task() = default;

    [[nodiscard]] bool Valid() const { return state_ != nullptr; }

    [[nodiscard]] TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    [[nodiscard]] bool IsDone() const { return Status() != TaskStatus::Pending; }
    [[nodiscard]] bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    [[nodiscard]] bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    [[nodiscard]] bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The result of a completed task. Reading it in any other state is a programming error and
    // throws std::logic_error.
    [[nodiscard]] const Value& Result() const requires(!std::is_void_v<T>) {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Completed) {
            throw std::logic_error("task result read before the task completed");
        }
        return *state_->value;
    }

    // The error of a faulted task; none in every other state.
    [[nodiscard]] std::optional<TaskError> Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Runs the continuation on the main thread once the task has ended, from a drain of the
    // main-thread queue that comes after this call — never inside this call and never inside the
    // call that started the task, also when the task has already ended. Continuations run in the
    // order they were added.
    void ContinueWithOnMainThread(Continuation continuation) const {
        MainThreadQueue* queue = nullptr;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Pending) {
                state_->continuations.push_back(std::move(continuation));
                return;
            }
            queue = state_->queue;
        }
        Post(*queue, *this, std::move(continuation));
    }

private:
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    static void Post(MainThreadQueue& queue, Task task, Continuation continuation) {
        queue.Post([task = std::move(task), continuation = std::move(continuation)] {
            continuation(task);
        });
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

// The side of a task that ends it. It may be ended from any thread; only the first ending counts
// (the Try... calls return false afterwards).
template <class T>
class TaskCompletionSource {
public:
    using Value = detail::TaskValue<T>;

    explicit TaskCompletionSource(MainThreadQueue& queue)
        : state_(std::make_shared<detail::TaskState<T>>(queue)) {}

    [[nodiscard]] Task<T> GetTask() const { return Task<T>(state_); }

    bool TrySetResult(Value value) requires(!std::is_void_v<T>) {
        return End(TaskStatus::Completed, std::move(value), std::nullopt);
    }
    bool TrySetResult() requires std::is_void_v<T> {
        return End(TaskStatus::Completed, Value{}, std::nullopt);
    }
    bool TrySetError(TaskError error) {
        return End(TaskStatus::Faulted, std::nullopt, std::move(error));
    }
    bool TrySetCanceled() { return End(TaskStatus::Canceled, std::nullopt, std::nullopt); }

    // Tasks that have ended already, for calls that know their outcome at once.
    [[nodiscard]] static Task<T> FromResult(MainThreadQueue& queue,
                                            Value value) requires(!std::is_void_v<T>) {
        TaskCompletionSource source(queue);
        source.TrySetResult(std::move(value));
        return source.GetTask();
    }
    [[nodiscard]] static Task<T> FromResult(MainThreadQueue& queue) requires std::is_void_v<T> {
        TaskCompletionSource source(queue);
        source.TrySetResult();
        return source.GetTask();
    }
    [[nodiscard]] static Task<T> FromError(MainThreadQueue& queue, TaskError error) {
        TaskCompletionSource source(queue);
        source.TrySetError(std::move(error));
        return source.GetTask();
    }
    [[nodiscard]] static Task<T> FromCanceled(MainThreadQueue& queue) {
        TaskCompletionSource source(queue);
        source.TrySetCanceled();
        return source.GetTask();
    }

private:
    bool End(TaskStatus status, std::optional<Value> value, std::optional<TaskError> error) {
        std::vector<typename Task<T>::Continuation> continuations;
        MainThreadQueue* queue = nullptr;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Pending) {
                return false;
            }
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            continuations.swap(state_->continuations);
            queue = state_->queue;
        }
        for (auto& continuation : continuations) {
            Task<T>::Post(*queue, GetTask(), std::move(continuation));
        }
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace platform::cloud
