/*
 * Presents several synchronisers of one entity as a single one. Initialising, stopping and
 * disposing are passed on to each child, while state and fault are worked out from the children at
 * every call. A request goes from Synchronize to RunChildren, which starts one Join per child
 * around a shared task source and a shared count. State and Synchronize need at least one child to
 * give an answer.
 */
#pragma once

#include "engine/container.h"
#include "profiles/sync/synchronization_trigger.h"

#include <fmt/format.h>

namespace Brimlo::Synchronization {

/// Runs several synchronisers of one entity side by side, each from its own state. It has no state but theirs.
template <class T>
class CompositeSynchronizer : public ISynchronizer<T> {
public:
    CompositeSynchronizer(std::shared_ptr<T> entity, std::vector<SynchronizerPtr<T>> synchronizers, Triggers triggers)
        : m_synchronizers(std::move(synchronizers)), m_triggers(std::move(triggers)), m_entity(std::move(entity))
    {}

    const std::shared_ptr<T>& Entity() const override { return m_entity; }
    const std::vector<SynchronizerPtr<T>>& Synchronizers() const { return m_synchronizers; }

    void Initialize() override
    {
        // Children come before the composite's own triggers, so that a trigger that fires while
        // being armed meets initialised children.
        for (const auto& child : m_synchronizers)
            child->Initialize();
        for (const auto& trigger : m_triggers)
            trigger->Initialize(*this);
    }
    void Stop() override { End(&ISynchronizer<>::Stop); }
    void Dispose() override { End(&ISynchronizer<>::Dispose); }

    bool IsSynchronizing() const override
    {
        return std::ranges::any_of(m_synchronizers, &ISynchronizer<>::IsSynchronizing);
    }
    SynchronizationState State() const override
    {
        // std::ranges::min must not be given an empty range. Otherwise the lowest enum value wins:
        // Synchronized (3) beside NonSynchronized (2) gives NonSynchronized.
        if (m_synchronizers.empty())
            throw Engine::InvalidOperationException{"A composite without children has no state"};
        return std::ranges::min(m_synchronizers, {}, &ISynchronizer<>::State)->State();
    }
    std::exception_ptr FaultError() const override
    {
        // The order of the children decides which fault is given, not its severity.
        for (const auto& child : m_synchronizers) {
            if (auto fault = child->FaultError())
                return fault;
        }
        return nullptr;
    }

    /// Fails as soon as a child's request does. The others go on.
    Engine::Task<SynchronizationState> Synchronize(SynchronizationState fromState,
                                                   Engine::CancellationToken cancellation = {}) override
    {
        Debug(fmt::format("Start Synchronization (With: {} child-synchronizers) From State: {}", m_synchronizers.size(),
                          Sync::ToString(fromState)));
        // An empty composite must not wait, as no Join would exist to complete the task; it then
        // gets the exception from State(). The argument fromState is only logged, because each
        // child starts from its own state.
        if (!m_synchronizers.empty())
            co_await RunChildren(cancellation);
        Debug("Completed with state: " + Sync::ToString(State()));
        co_return State();
    }

    std::string ToString() const override { return Engine::NameOf(typeid(*this)); }

private:
    Engine::Task<> RunChildren(const Engine::CancellationToken& cancellation)
    {
        const Engine::TaskSource<> all;
        // Holds the full number before the first Join starts. With three children, one that
        // finishes at once takes it from 3 to 2; a count raised child by child would already be
        // back at 0.
        const auto running = std::make_shared<std::size_t>(m_synchronizers.size());
        for (const auto& child : m_synchronizers)
            Join(SynchronizerExtensions::Synchronize(*child, cancellation), all, running);
        return all.GetTask();
    }

    // Takes its arguments by value because the coroutine can outlast the loop that starts it.
    // RunChildren drops the returned task, so a child's error can reach the caller only through
    // the task source.
    Engine::Task<> Join(Engine::Task<SynchronizationState> request, Engine::TaskSource<> all,
                        std::shared_ptr<std::size_t> running)
    {
        try {
            co_await request;
        } catch (...) {
            all.SetException(std::current_exception());
        }
        if (--*running == 0)
            all.SetResult();
    }

    void End(void (ISynchronizer<>::*endChild)())
    {
        for (const auto& child : m_synchronizers)
            std::invoke(endChild, *child);
        for (const auto& trigger : m_triggers)
            trigger->Dispose();
    }

    void Debug(const std::string& message) const
    {
        SynchronizerExtensions::DebugMessage(*this, "CompositeSynchronizer", message);
    }

    std::vector<SynchronizerPtr<T>> m_synchronizers;
    Triggers m_triggers;
    std::shared_ptr<T> m_entity;
};

} // namespace Brimlo::Synchronization
