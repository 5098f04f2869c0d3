#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <utility>

namespace Glimmerax::Engine {

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    double seconds;
};

/// A frame routine: a coroutine that does nothing until it is stepped, and says with `co_yield` what to wait for
/// before its next step. It may yield one of the waits above, or another routine that is to finish first.
/// `Component::StartRoutine` steps it as it asks; a caller may also step it by hand.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Routine();

    /// Runs to the next `co_yield`, whatever the last one asked for. False once the routine has ended.
    bool MoveNext();

    /// Steps the routine to its end, starting now, as a task of the given scope.
    static Task<> Run(TaskScope& scope, Routine routine, CancellationToken stop = {});

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

struct Routine::promise_type {
    using Wait = std::variant<WaitForNextFrame, WaitForEndOfFrame, WaitForSeconds, Routine>;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    std::suspend_always yield_value(Wait yielded)
    {
        wait = std::move(yielded);
        return {};
    }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Wait wait;
    std::exception_ptr error;
};

} // namespace Glimmerax::Engine
