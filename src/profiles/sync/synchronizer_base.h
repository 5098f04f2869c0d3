#pragma once

#include "profiles/sync/synchronization_trigger.h"

namespace Brimlo::Synchronization {

struct DebugSettings {
    bool enabled = false;
    Engine::Color color;
};

template <class T = void>
class SynchronizerBase;

/// Runs requests, of which only the newest counts, and keeps the books on their faults. A subclass supplies the step.
template <>
class SynchronizerBase<void> : public virtual ISynchronizer<> {
public:
    SynchronizerBase(Triggers triggers, DebugSettings debugSettings)
        : m_debug(debugSettings), m_triggers(std::move(triggers))
    {}

    void Initialize() override;
    void Stop() override;
    void Dispose() override { Stop(); }

    bool IsSynchronizing() const override { return m_request.has_value(); }
    SynchronizationState State() const override { return m_state; }
    std::exception_ptr FaultError() const override { return m_fault; }

    /// Cancels the request before it. A cancellation, or any error but a `SynchronizationException`, reaches the caller
    /// and leaves the state as it was.
    Engine::Task<SynchronizationState> Synchronize(SynchronizationState fromState,
                                                   Engine::CancellationToken cancellation = {}) override;

    std::string ToString() const override;

protected:
    /// Gives the state that it reached, or throws a `SynchronizationException`.
    virtual Engine::Task<SynchronizationState> SynchronizeState(SynchronizationState state, int requestId,
                                                                Engine::CancellationToken cancellation) = 0;

    /// Holds the fault, and makes the state `Faulted`.
    void SetFault(std::exception_ptr fault);
    /// The same for the fault that ends a request: a failed recovery keeps the count of attempts.
    void EndInFault(SynchronizationState fromState, std::exception_ptr fault);
    /// Where a run from `state` really starts: a recovery goes back to the state before the trouble began.
    SynchronizationState OriginOf(SynchronizationState state) const;
    /// Uses up a number for a request that is not run, and gives the next.
    int SkipRequestNumber() { return ++m_requestTokenCounter; }

    bool IsDebugging() const { return m_debug.enabled; }
    void DebugMessage(std::string_view method, std::string_view message, int requestToken) const;
    void DebugMessage(std::string_view method, std::string_view message) const;

private:
    struct Request {
        int id;
        Engine::CancellationTokenSource cancellation;
    };

    Request StartRequest(const Engine::CancellationToken& cancellation);
    void Complete(SynchronizationState reached, int requestId);
    /// Records a fault, and throws any other error on.
    void Fail(SynchronizationState fromState, const std::exception_ptr& error, int requestId);

    DebugSettings m_debug;
    Triggers m_triggers;
    bool m_stopped = false;
    SynchronizationState m_state = SynchronizationState::None;
    std::exception_ptr m_fault;
    std::optional<Request> m_request;
    int m_requestTokenCounter = 0;
};

template <class T>
class SynchronizerBase : public SynchronizerBase<>, public ISynchronizer<T> {
public:
    SynchronizerBase(std::shared_ptr<T> entity, Triggers triggers, DebugSettings debugSettings = {})
        : SynchronizerBase<>(std::move(triggers), debugSettings), m_entity(std::move(entity))
    {}

    const std::shared_ptr<T>& Entity() const override { return m_entity; }

private:
    std::shared_ptr<T> m_entity;
};

} // namespace Brimlo::Synchronization
