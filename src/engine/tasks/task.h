#pragma once

#include "engine/errors.h"
#include "engine/tasks/task_scope.h"

#include <optional>
#include <type_traits>
#include <variant>

namespace Glimmerax::Engine {

template <class T = void>
class Task;

namespace Detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskValue : TaskState {
    std::optional<Stored<T>> value;
};

template <class T>
struct Returning {
    void return_value(T value) { state->value.emplace(std::move(value)); }
    std::shared_ptr<TaskValue<T>> state = std::make_shared<TaskValue<T>>();
};

template <>
struct Returning<void> {
    void return_void() const { state->value.emplace(); }
    std::shared_ptr<TaskValue<void>> state = std::make_shared<TaskValue<void>>();
};

template <class T>
struct Promise : Returning<T> {
    Promise() = default;
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...)
    {
        if constexpr (std::is_convertible_v<First*, const TaskScope*>)
            scope = &first;
    }

    Task<T> get_return_object()
    {
        coroutine = Coroutine::Create(std::coroutine_handle<Promise>::from_promise(*this), this->state, scope);
        return Task<T>{this->state};
    }

    /// The first stretch of the body runs at once, but through `Resume` like all others.
    struct Start : std::suspend_always {
        void await_suspend(std::coroutine_handle<Promise> handle) const noexcept
        {
            Coroutine::Resume(std::weak_ptr{handle.promise().coroutine});
        }
    };
    Start initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void unhandled_exception() { this->state->error = std::current_exception(); }

    const TaskScope* scope = nullptr;
    std::weak_ptr<Coroutine> coroutine;
};

} // namespace Detail

/// Work that goes on over several frames of the main thread.
///
/// A task starts when it is called and goes on whether or not anyone keeps it; a failure that nobody looks at is
/// logged. Copies refer to the same work, and any number of tasks may await it; they resume as soon as it ends.
/// Coroutines take their parameters by value, and a coroutine lambda captures nothing. See `TaskScope` for who owns
/// one.
template <class T>
class Task {
public:
    using promise_type = Detail::Promise<T>;

    explicit Task(std::shared_ptr<Detail::TaskValue<T>> state) : m_state(std::move(state)) {}

    bool IsDone() const { return m_state->done; }
    /// Why the task failed; null while it runs and after success.
    std::exception_ptr Error() const
    {
        if (!IsDone())
            return nullptr;
        m_state->observed = true;
        return m_state->error;
    }
    /// The value of a task that is done, or its failure thrown. A value that cannot be copied is given only once.
    T Result() const
    {
        if (!IsDone())
            throw InvalidOperationException{"The task is still running"};
        if (const auto error = Error())
            std::rethrow_exception(error);
        if constexpr (std::is_copy_constructible_v<T>)
            return *m_state->value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*m_state->value);
    }
    /// Calls back when the task ends, or at once when it has. No scope guards the callback.
    void OnDone(std::function<void()> callback) const
    {
        if (IsDone())
            callback();
        else
            m_state->continuations.push_back(std::move(callback));
    }

    bool await_ready() const { return IsDone(); }
    template <class U>
    void await_suspend(std::coroutine_handle<Detail::Promise<U>> waiter) const
    {
        OnDone([coroutine = waiter.promise().coroutine] { Detail::Coroutine::Resume(coroutine); });
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<Detail::TaskValue<T>> m_state;
};

/// A task that is ended by hand. Only the first ending counts; copies share the task.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>{m_state}; }
    bool IsDone() const { return m_state->done; }

    void SetResult(Detail::Stored<T> value = {}) const
    {
        if (IsDone())
            return;
        m_state->value.emplace(std::move(value));
        std::shared_ptr
        {
            m_state
        } -> Finish();
    }
    void SetException(std::exception_ptr error) const
    {
        if (IsDone())
            return;
        m_state->error = std::move(error);
        std::shared_ptr
        {
            m_state
        } -> Finish();
    }
    void SetCanceled() const { SetException(CancellationError()); }

private:
    std::shared_ptr<Detail::TaskValue<T>> m_state = std::make_shared<Detail::TaskValue<T>>();
};

inline Task<> CompletedTask()
{
    const TaskSource<> source;
    source.SetResult();
    return source.GetTask();
}

template <class T>
Task<T> CompletedTask(T value)
{
    const TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

} // namespace Glimmerax::Engine
