#include "engine/tasks/routine.h"

#include "engine/tasks/waiting.h"

namespace Glimmerax::Engine {

Routine::~Routine()
{
    if (m_handle)
        m_handle.destroy();
}

bool Routine::MoveNext()
{
    if (!m_handle || m_handle.done())
        return false;
    m_handle.resume();
    if (const auto error = m_handle.promise().error)
        std::rethrow_exception(error);
    return !m_handle.done();
}

// Nested routines are kept on a stack here, and not run as tasks of their own, so that a routine which stops its own
// scope in mid-step takes the nested ones with it.
Task<> Routine::Run(TaskScope&, Routine routine, CancellationToken stop)
{
    std::vector<Routine> stack;
    stack.push_back(std::move(routine));
    while (!stack.empty()) {
        stop.ThrowIfCancellationRequested();
        if (!stack.back().MoveNext()) {
            stack.pop_back();
            continue;
        }
        auto wait = std::move(stack.back().m_handle.promise().wait);
        if (auto* nested = std::get_if<Routine>(&wait))
            stack.push_back(std::move(*nested));
        else if (const auto* delay = std::get_if<WaitForSeconds>(&wait))
            co_await Delay(delay->seconds, stop);
        else if (std::holds_alternative<WaitForEndOfFrame>(wait))
            co_await EndOfFrame();
        else
            co_await NextFrame(stop);
    }
}

} // namespace Glimmerax::Engine
