#pragma once

#include "profiles/sync/synchronizer.h"

namespace Brimlo::Synchronization {

/// Starts requests of one synchroniser when something happens. The synchroniser owns it; one that is destroyed without
/// having been disposed must still let go of its event.
class ISynchronizationTrigger {
public:
    virtual ~ISynchronizationTrigger() = default;
    virtual void Initialize(ISynchronizer<>& synchronizer) = 0;
    virtual void Dispose() = 0;
};

using Triggers = std::vector<std::shared_ptr<ISynchronizationTrigger>>;

/// The bases of triggers: `<>` for any synchroniser, `<T>` for those of an entity, `<S, T>` for one class of them.
template <class...>
class SynchronizationTrigger;

template <>
class SynchronizationTrigger<> : public ISynchronizationTrigger {
public:
    void Initialize(ISynchronizer<>& synchronizer) final
    {
        m_synchronizer = &synchronizer;
        Initialize();
    }

protected:
    /// Subscribes to the event.
    virtual void Initialize() = 0;
    /// Null before the initialisation.
    ISynchronizer<>* Synchronizer() const { return m_synchronizer; }

private:
    ISynchronizer<>* m_synchronizer = nullptr;
};

template <class T>
class SynchronizationTrigger<T> : public SynchronizationTrigger<> {
protected:
    /// Null also for a synchroniser of something else.
    ISynchronizer<T>* Synchronizer() const
    {
        return dynamic_cast<ISynchronizer<T>*>(SynchronizationTrigger<>::Synchronizer());
    }
};

template <class S, class T>
class SynchronizationTrigger<S, T> : public SynchronizationTrigger<T> {
protected:
    /// Throws `InvalidCastException` for a synchroniser of another class.
    S* Synchronizer() const
    {
        auto* any = SynchronizationTrigger<>::Synchronizer();
        auto* typed = dynamic_cast<S*>(any);
        if (any && !typed)
            throw Engine::InvalidCastException{"This trigger cannot serve " + any->ToString()};
        return typed;
    }
};

} // namespace Brimlo::Synchronization
