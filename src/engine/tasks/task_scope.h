#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Glimmerax::Engine {

namespace Detail {
class Coroutine;
}

/// Owns running tasks, so that none resumes after what it works on is gone.
///
/// A coroutine that returns a `Task` belongs to:
///  1. its object, when it is a member of a class that derives from `TaskScope` (every `Component` does);
///  2. else its first parameter, when that is a reference to a scope, such as `Application::Tasks()`;
///  3. else the scope of the task that calls it, or the application's when no task does.
///
/// So a class with member coroutines derives from `TaskScope`. If their local objects touch members as they are
/// destroyed, its destructor calls `EndTasks` first, since the members go before the base class does.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { EndTasks(); }

    /// Drops the tasks where they wait. Whoever awaits one from another scope sees it cancelled in the next frame.
    void EndTasks();

private:
    friend class Detail::Coroutine;
    mutable std::vector<std::shared_ptr<Detail::Coroutine>> m_coroutines;
};

/// Takes the failures of tasks that nobody awaited, in place of the log; an empty one gives them back to the log.
/// Whoever sets a handler clears it again.
void SetUnobservedFailureHandler(std::function<void(const std::exception_ptr&)> handler);

/// The error with which cancelled work ends: an `OperationCanceledException`.
std::exception_ptr CancellationError();
bool IsCancellation(const std::exception_ptr& error);

namespace Detail {

/// How a task ended, and who waits for that.
struct TaskState {
    /// Logs a failure that nobody looked at.
    ~TaskState();
    void Finish();

    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
};

/// The frame of a running task.
class Coroutine {
public:
    /// Without a scope the coroutine joins that of its caller.
    static std::weak_ptr<Coroutine> Create(std::coroutine_handle<> handle, std::shared_ptr<TaskState> state,
                                           const TaskScope* scope);
    static void Resume(const std::weak_ptr<Coroutine>& weak);
    void Abandon();

private:
    std::coroutine_handle<> m_handle;
    std::shared_ptr<TaskState> m_state;
    /// Null once the scope has ended.
    const TaskScope* m_scope = nullptr;
    bool m_running = false;
};

} // namespace Detail
} // namespace Glimmerax::Engine
