#pragma once

#include "foundation/transitions/transitioner.h"

namespace Glimmerax::Transitions {

/// Which halves of a transition are played.
struct TransitionParts {
    bool intro = true;
    bool outro = true;
};

/// Runs one transition at a time. Work that arrives before the outro joins the running transition; work that arrives
/// during the outro waits, and then gets a whole one of its own. Work that fails is uncovered by the outro all the
/// same; a failing intro or outro ends the transition at once.
class ITransitionerManager {
public:
    enum class TransitionState { NONE, INTRO, TASK, OUTRO };

    virtual ~ITransitionerManager() = default;
    virtual TransitionState State() const = 0;
    /// A transitioner that is played is disposed at the end, whatever happens.
    virtual Engine::Task<> Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                                      Engine::CancellationToken cancellation = {}, TransitionParts parts = {}) = 0;
    /// With a new transitioner from the factory.
    virtual Engine::Task<> Transition(TransitionTask task, Engine::CancellationToken cancellation = {},
                                      TransitionParts parts = {}) = 0;
};

using TransitionerFactory = std::function<std::shared_ptr<ITransitioner>()>;

class TransitionerManager : public ITransitionerManager, public Engine::TaskScope {
public:
    explicit TransitionerManager(TransitionerFactory factory) : m_factory(std::move(factory)) {}
    ~TransitionerManager() override { EndTasks(); }

    TransitionState State() const override { return m_state; }
    Engine::Task<> Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                              Engine::CancellationToken cancellation = {}, TransitionParts parts = {}) override;
    Engine::Task<> Transition(TransitionTask task, Engine::CancellationToken cancellation = {},
                              TransitionParts parts = {}) override;

private:
    TransitionerFactory m_factory;
    TransitionState m_state = TransitionState::NONE;
};

/// A transition whose intro has been played, and whose outro is played when it is disposed asynchronously.
class AsyncDisposableTransitioner : public ITransitioner {
public:
    static Engine::Task<std::shared_ptr<AsyncDisposableTransitioner>>
    Create(std::shared_ptr<ITransitioner> transitioner, Engine::CancellationToken cancellation);

    AsyncDisposableTransitioner(std::shared_ptr<ITransitioner> transitioner, Engine::CancellationToken cancellation)
        : m_transitioner(std::move(transitioner)), m_cancellation(std::move(cancellation))
    {}

    Engine::Task<> Intro(Engine::CancellationToken cancellation = {}) override { return Wrapped().Intro(cancellation); }
    Engine::Task<> Outro(Engine::CancellationToken cancellation = {}) override { return Wrapped().Outro(cancellation); }
    Engine::Task<> DisposeAsync();
    /// Only lets go of the transitioner, which stays as it is.
    void Dispose() override { m_transitioner = nullptr; }

private:
    ITransitioner& Wrapped() const;

    std::shared_ptr<ITransitioner> m_transitioner;
    Engine::CancellationToken m_cancellation;
};

namespace TransitionerExtensions {

inline auto Transition(std::shared_ptr<ITransitioner> transitioner, Engine::CancellationToken cancellation = {})
{
    return AsyncDisposableTransitioner::Create(std::move(transitioner), std::move(cancellation));
}

/// Intro, task and outro without a manager. When the task fails the outro is still played.
Engine::Task<> Transition(std::shared_ptr<ITransitioner> transitioner, TransitionTask task,
                          Engine::CancellationToken cancellation = {});

} // namespace TransitionerExtensions
} // namespace Glimmerax::Transitions
