#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/AuthError.h"

namespace platform::cloud {

// Why a task faulted. An error with inner errors is a group (like an aggregate exception): the
// fault of a task is usually a group whose inner errors say what went wrong. Messages of the
// cloud services never contain ':' (the app shows the text after the last one).
struct TaskError {
    std::string typeName;
    std::string message;
    // Set on errors of the authentication service.
    std::optional<AuthErrorCode> authError;
    std::vector<TaskError> inner;

    // "typeName: message".
    [[nodiscard]] std::string ToString() const;

    // The inner errors with every nested group replaced by its own inner errors, depth first.
    [[nodiscard]] std::vector<TaskError> FlattenedInner() const;

    // A group of one inner error, as a faulted service call reports it.
    [[nodiscard]] static TaskError Group(TaskError innerError);
};

}  // namespace platform::cloud
