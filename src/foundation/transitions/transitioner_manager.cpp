/*
 * Plays intro, work and outro in that order, and holds back a failure of the work until the screen
 * is uncovered. The manager's state decides whether a call starts a transition, joins the running
 * one or waits for its end. AsyncDisposableTransitioner and the free Transition follow the same
 * order without that state.
 */
#include "foundation/transitions/transitioner_manager.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Glimmerax::Transitions {

using namespace Engine;

namespace {

// The task holds its own share of the transitioner, as DisposeAsync has already emptied the member
// by then.
Task<> PlayOutro(std::shared_ptr<ITransitioner> transitioner, CancellationToken cancellation)
{
    if (transitioner)
        co_await transitioner->Outro(cancellation);
}

/// Also catches a task that throws before it has begun.
Task<> Run(TransitionTask task, CancellationToken cancellation)
{
    co_await task(std::move(cancellation));
}

/// After work that has failed, or been cancelled, the outro is played all the same, and without the token, since the
/// screen would otherwise stay covered. Its own failure is then only logged, so that the work's reaches the caller.
Task<> Uncover(std::shared_ptr<ITransitioner> transitioner, bool workSucceeded, CancellationToken cancellation)
{
    if (workSucceeded) {
        co_await transitioner->Outro(std::move(cancellation));
    } else if (const auto outro = co_await Settle(transitioner->Outro()); !outro.Succeeded()) {
        Log::Exception(outro.error);
    }
}

} // namespace

Task<> TransitionerManager::Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                                       CancellationToken cancellation, TransitionParts parts)
{
    if (m_state == TransitionState::OUTRO) {
        // The wait is for NONE and not just for the end of OUTRO. When two calls wait, the first
        // to resume starts its transition, and the second sees INTRO and goes on waiting.
        while (m_state != TransitionState::NONE)
            co_await NextFrame(cancellation);
        parts = {};
    }
    // The given transitioner is neither played nor disposed here, and a failure of the work goes
    // straight to this caller.
    if (m_state != TransitionState::NONE) {
        co_await task(cancellation);
        co_return;
    }

    // Set up only after the early return, so that work that joins cannot end the running
    // transition. Dispose is guarded because the state must get back to NONE even if it throws;
    // otherwise later calls would join or wait for a transition that is over.
    const Subscription finish{[&] {
        Log::Guarded([&] { transitioner->Dispose(); });
        m_state = TransitionState::NONE;
    }};
    if (parts.intro) {
        m_state = TransitionState::INTRO;
        // If this throws, neither the work nor the outro is run, and only the clean-up above
        // follows.
        co_await transitioner->Intro(cancellation);
    }
    m_state = TransitionState::TASK;
    // Settle keeps the failure as a value, so that the outro can run before it is thrown again
    // below.
    const auto work = co_await Settle(Run(std::move(task), cancellation));
    if (parts.outro) {
        m_state = TransitionState::OUTRO;
        co_await Uncover(transitioner, work.Succeeded(), cancellation);
    }
    work.RethrowIfFailed();
}

Task<> TransitionerManager::Transition(TransitionTask task, CancellationToken cancellation, TransitionParts parts)
{
    // The factory is called at once, even if the call then waits or joins.
    return Transition(m_factory(), std::move(task), std::move(cancellation), parts);
}

Task<std::shared_ptr<AsyncDisposableTransitioner>>
AsyncDisposableTransitioner::Create(std::shared_ptr<ITransitioner> transitioner, CancellationToken cancellation)
{
    auto transition = std::make_shared<AsyncDisposableTransitioner>(std::move(transitioner), cancellation);
    // A failing intro leaves the caller without an object, and so without an outro to play.
    co_await transition->Intro(cancellation);
    co_return transition;
}

Task<> AsyncDisposableTransitioner::DisposeAsync()
{
    // Emptying the member first means that a second call plays no second outro.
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
    // The transitioner is not disposed here; that stays with the caller.
    co_await transitioner->Intro(cancellation);
    const auto work = co_await Settle(Run(std::move(task), cancellation));
    co_await Uncover(transitioner, work.Succeeded(), cancellation);
    work.RethrowIfFailed();
}

} // namespace Glimmerax::Transitions
