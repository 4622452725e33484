/*
 * Gives each task status a fixed name.
 */
#include "platform/cloud/Task.h"

namespace platform::cloud {

std::string_view TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Pending:
            return "Pending";
        case TaskStatus::Completed:
            return "Completed";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about an unhandled status.
    return "Pending";
}

}  // namespace platform::cloud
