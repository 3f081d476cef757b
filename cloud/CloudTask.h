#pragma once
// The end state of an asynchronous cloud call, handed to its completion callback. Completions of
// the cloud clients run on the main thread unless the client's header says otherwise.
#include <string>
#include <vector>

namespace cloud {

enum class TaskStatus { Running, Completed, Canceled, Faulted };

// One error of a faulted call. cloudError is true when the service itself reported it with an
// error code (for push messaging a MessagingError value); other errors carry only a text.
struct TaskError {
    std::string message;
    bool cloudError = false;
    int errorCode = 0;
};

struct TaskOutcome {
    TaskStatus status = TaskStatus::Running;
    // Already flattened: nested causes are listed one after the other, outermost first.
    std::vector<TaskError> errors;

    bool IsCompleted() const { return status == TaskStatus::Completed; }
    bool IsCanceled() const { return status == TaskStatus::Canceled; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }

    static TaskOutcome Success() { return {TaskStatus::Completed, {}}; }
    static TaskOutcome Canceled() { return {TaskStatus::Canceled, {}}; }
    static TaskOutcome Fault(std::vector<TaskError> errors) { return {TaskStatus::Faulted, std::move(errors)}; }
};

}  // namespace cloud
