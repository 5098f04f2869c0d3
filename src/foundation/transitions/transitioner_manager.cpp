#include "foundation/transitions/transitioner_manager.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Glimmerax::Transitions {

using namespace Engine;

namespace {

Task<> PlayOutro(std::shared_ptr<ITransitioner> transitioner, CancellationToken cancellation)
{
    if (transitioner)
        co_await transitioner->Outro(cancellation);
}

} // namespace

Task<> TransitionerManager::Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                                       CancellationToken cancellation, TransitionParts parts)
{
    if (m_state == TransitionState::OUTRO) {
        while (m_state != TransitionState::NONE)
            co_await NextFrame(cancellation);
        parts = {};
    }
    if (m_state != TransitionState::NONE) {
        co_await task(cancellation);
        co_return;
    }

    const Subscription finish{[&] {
        Log::Guarded([&] { transitioner->Dispose(); });
        m_state = TransitionState::NONE;
    }};
    if (parts.intro) {
        m_state = TransitionState::INTRO;
        co_await transitioner->Intro(cancellation);
    }
    m_state = TransitionState::TASK;
    co_await task(cancellation);
    if (parts.outro) {
        m_state = TransitionState::OUTRO;
        co_await transitioner->Outro(cancellation);
    }
}

Task<> TransitionerManager::Transition(TransitionTask task, CancellationToken cancellation, TransitionParts parts)
{
    return Transition(m_factory(), std::move(task), std::move(cancellation), parts);
}

Task<std::shared_ptr<AsyncDisposableTransitioner>>
AsyncDisposableTransitioner::Create(std::shared_ptr<ITransitioner> transitioner, CancellationToken cancellation)
{
    auto transition = std::make_shared<AsyncDisposableTransitioner>(std::move(transitioner), cancellation);
    co_await transition->Intro(cancellation);
    co_return transition;
}

Task<> AsyncDisposableTransitioner::DisposeAsync()
{
    return PlayOutro(std::exchange(m_transitioner, nullptr), m_cancellation);
}

ITransitioner& AsyncDisposableTransitioner::Wrapped() const
{
    if (!m_transitioner)
        throw InvalidOperationException{"The transition has been disposed"};
    return *m_transitioner;
}

Task<> TransitionerExtensions::Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                                          CancellationToken cancellation)
{
    co_await transitioner->Intro(cancellation);
    co_await task(cancellation);
    co_await transitioner->Outro(cancellation);
}

} // namespace Glimmerax::Transitions
