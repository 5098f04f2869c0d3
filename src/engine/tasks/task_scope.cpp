/*
 * Keeps running coroutines in the list of a scope and resumes them through weak references, so
 * that a wake-up arriving after the scope has dropped its task does nothing. A coroutine joins its
 * scope when it is created and leaves it on completion or when the scope ends. Either way its
 * frame is destroyed first, and then the shared state is finished, which wakes whoever waits. An
 * error still unobserved when that state dies goes to the handler or the log.
 */
#include "engine/tasks/task_scope.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace Glimmerax::Engine {

void TaskScope::EndTasks()
{
    // Newest first: a task goes before the one that called it, whose locals it may still refer to.
    while (!m_coroutines.empty()) {
        // Taken off the list before its frame is destroyed, since destructors of its locals may
        // run code that changes the list.
        const auto coroutine = std::move(m_coroutines.back());
        m_coroutines.pop_back();
        coroutine->Abandon();
    }
}

std::exception_ptr CancellationError()
{
    return std::make_exception_ptr(OperationCanceledException{"The operation was canceled."});
}

bool IsCancellation(const std::exception_ptr& error)
{
    return ErrorAs<OperationCanceledException>(error) != nullptr;
}

namespace {
std::function<void(const std::exception_ptr&)>& UnobservedFailureHandler()
{
    static std::function<void(const std::exception_ptr&)> handler;
    return handler;
}
} // namespace

void SetUnobservedFailureHandler(std::function<void(const std::exception_ptr&)> handler)
{
    UnobservedFailureHandler() = std::move(handler);
}

namespace Detail {
namespace {
const Coroutine* running = nullptr;
}

TaskState::~TaskState()
{
    if (!error || observed || IsCancellation(error))
        return;
    if (const auto& handler = UnobservedFailureHandler())
        Log::Guarded([&] { handler(error); });
    else
        Log::Exception(error);
}

void TaskState::Finish()
{
    done = true;
    // The list is emptied first, so a continuation that adds another does not disturb this loop.
    for (const auto& continuation : std::exchange(continuations, {}))
        Log::Guarded(continuation);
}

std::weak_ptr<Coroutine> Coroutine::Create(std::coroutine_handle<> handle, std::shared_ptr<TaskState> state,
                                           const TaskScope* scope)
{
    if (!scope)
        scope = running && running->m_scope ? running->m_scope : &Runtime::Current().tasks;
    const auto coroutine = scope->m_coroutines.emplace_back(std::make_shared<Coroutine>());
    coroutine->m_handle = handle;
    coroutine->m_state = std::move(state);
    coroutine->m_scope = scope;
    return coroutine;
}

void Coroutine::Resume(const std::weak_ptr<Coroutine>& weak)
{
    // Holds the coroutine through the step, even if the scope drops it meanwhile.
    const auto self = weak.lock();
    if (!self || !self->m_scope)
        return;

    // Resumes can nest: the previous task is put back afterwards, so that coroutines it creates
    // later still join its scope.
    const auto* caller = std::exchange(running, self.get());
    self->m_running = true;
    self->m_handle.resume();
    self->m_running = false;
    running = caller;

    if (self->m_handle.done()) {
        if (const auto* scope = std::exchange(self->m_scope, nullptr))
            std::erase(scope->m_coroutines, self);
        // The frame goes before the waiters are told, so its locals are gone when they run.
        self->m_handle.destroy();
        self->m_state->Finish();
    } else if (!self->m_scope) {
        self->Abandon();
    }
}

void Coroutine::Abandon()
{
    m_scope = nullptr;
    // A frame cannot be destroyed while it executes. With the scope now null, `Resume` calls this
    // again once the coroutine suspends.
    if (m_running)
        return;
    m_handle.destroy();
    m_state->error = CancellationError();
    // Posted, so that no waiter runs in the midst of the scope's teardown.
    if (auto* runtime = Runtime::TryCurrent())
        runtime->scheduler.Post([state = m_state] { state->Finish(); });
}

} // namespace Detail
} // namespace Glimmerax::Engine
