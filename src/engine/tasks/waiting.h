#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

/// Things for a task to wait for. A cancelled wait ends at once with `OperationCanceledException`.
namespace Glimmerax::Engine {

/// Ends in the next frame, after its updates.
Task<> NextFrame(CancellationToken cancellation = {});
/// Ends when the current frame has been drawn.
Task<> EndOfFrame();
/// Ends after so many seconds of game time, and no sooner than the next frame.
Task<> Delay(double seconds, CancellationToken cancellation = {});
/// Asks now, and then once a frame.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken cancellation = {});

/// How a task ended: with a value or with an error.
template <class T = void>
struct Outcome {
    std::optional<Detail::Stored<T>> value;
    std::exception_ptr error;

    bool Succeeded() const { return !error; }
    bool Canceled() const { return IsCancellation(error); }
    void RethrowIfFailed() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

/// Never fails. It stands in for `try` where handling the error needs a `co_await`, which no `catch` block may hold.
template <class T>
Task<Outcome<T>> Settle(Task<T> task)
{
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome.value.emplace();
        } else {
            outcome.value.emplace(co_await task);
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

/// Waits for all tasks, and gives their outcomes in the same order.
template <class T>
Task<std::vector<Outcome<T>>> SettleAll(std::vector<Task<T>> tasks)
{
    std::vector<Outcome<T>> outcomes;
    outcomes.reserve(tasks.size());
    for (const auto& task : tasks)
        outcomes.push_back(co_await Settle(task));
    co_return outcomes;
}

/// Waits for all tasks, then fails with the first failure among them, if any.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks)
{
    for (const auto& outcome : co_await SettleAll(std::move(tasks)))
        outcome.RethrowIfFailed();
}

/// Stops waiting on cancellation. The task itself goes on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken cancellation)
{
    const TaskSource<> either;
    task.OnDone([either] { either.SetResult(); });
    const auto registration = cancellation.Register([either] { either.SetCanceled(); });
    co_await either.GetTask();
    co_return task.Result();
}

/// Stops waiting with `TimeoutException` after so many seconds of game time. The task itself goes on.
template <class T>
Task<T> WithTimeout(Task<T> task, double seconds)
{
    const CancellationTokenSource finished;
    task.OnDone([finished] { finished.Cancel(); });
    co_await Settle(Delay(seconds, finished.Token()));
    if (!task.IsDone())
        throw TimeoutException{"The operation has timed out."};
    co_return task.Result();
}

} // namespace Glimmerax::Engine
