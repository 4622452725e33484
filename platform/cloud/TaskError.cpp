/*
 * Builds and unpacks the error groups that faulted tasks carry.
 */
#include "platform/cloud/TaskError.h"

#include <utility>

namespace platform::cloud {

namespace {

// Groups themselves are left out: A and a group of B and C give A, B, C.
void Flatten(const std::vector<TaskError>& errors, std::vector<TaskError>& out) {
    for (const TaskError& error : errors) {
        if (error.inner.empty()) {
            out.push_back(error);
        } else {
            Flatten(error.inner, out);
        }
    }
}

}  // namespace

std::string TaskError::ToString() const {
    return typeName + ": " + message;
}

// An error without inner errors yields an empty list, not itself.
std::vector<TaskError> TaskError::FlattenedInner() const {
    std::vector<TaskError> out;
    Flatten(inner, out);
    return out;
}

TaskError TaskError::Group(TaskError innerError) {
    TaskError group{"AggregateException", "One or more errors occurred.", std::nullopt, {}};
    group.inner.push_back(std::move(innerError));
    return group;
}

}  // namespace platform::cloud
