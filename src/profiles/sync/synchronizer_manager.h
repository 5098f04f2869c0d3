#pragma once

#include "profiles/sync/factory.h"
#include "profiles/sync/synchronizer.h"

namespace Brimlo::Synchronization {

template <class T>
using ISynchronizerFactory = IFactory<std::shared_ptr<T>, SynchronizerPtr<T>>;

/// One synchroniser for each entity. Entities are told apart by their `Equals`.
template <class T>
class ISynchronizerManager : public ISynchronizerFactory<T>, public Engine::TaskScope {
public:
    /// Null when the entity has none.
    virtual SynchronizerPtr<T> TryGet(const T& entity) const = 0;
    virtual std::vector<SynchronizerPtr<T>> Synchronizers() const = 0;
    /// Disposes the entity's synchroniser, which discards its local data. False when it has none.
    virtual bool Remove(const T& entity) = 0;
    /// As `Remove`, but only stops the synchroniser: the local data stays.
    virtual bool Release(const T& entity) = 0;

    bool Contains(const T& entity) const { return TryGet(entity) != nullptr; }
    /// Throws `KeyNotFoundException` when the entity has none.
    SynchronizerPtr<T> Get(const T& entity) const
    {
        if (auto synchronizer = TryGet(entity))
            return synchronizer;
        throw Engine::KeyNotFoundException{"The entity has no synchronizer"};
    }
    SynchronizerPtr<T> GetOrCreate(const std::shared_ptr<T>& entity)
    {
        const auto synchronizer = TryGet(*entity);
        return synchronizer ? synchronizer : this->Create(entity);
    }

    /// The lowest of all states; `Synchronized` when there are none.
    SynchronizationState GetState() const
    {
        auto lowest = SynchronizationState::Synchronized;
        for (const auto& synchronizer : Synchronizers())
            lowest = std::min(lowest, synchronizer->State());
        return lowest;
    }
    Engine::Task<> GetStateStream(StateReader reader, Engine::CancellationToken cancellation)
    {
        return WatchState(*this, [this] { return GetState(); }, std::move(reader), std::move(cancellation));
    }
};

/// A subclass's `Create` makes the synchroniser and hands it to `Keep`. Destroying the manager disposes none of them.
template <class T>
class SynchronizerManager : public ISynchronizerManager<T> {
public:
    SynchronizerPtr<T> TryGet(const T& entity) const override
    {
        const auto found =
            std::ranges::find_if(m_synchronizers, [&](const auto& known) { return known->Entity()->Equals(entity); });
        return found == m_synchronizers.end() ? nullptr : *found;
    }
    std::vector<SynchronizerPtr<T>> Synchronizers() const override { return m_synchronizers; }
    bool Remove(const T& entity) override { return Drop(entity, &ISynchronizer<>::Dispose); }
    bool Release(const T& entity) override { return Drop(entity, &ISynchronizer<>::Stop); }

protected:
    SynchronizerPtr<T> Keep(SynchronizerPtr<T> synchronizer)
    {
        return m_synchronizers.emplace_back(std::move(synchronizer));
    }

private:
    bool Drop(const T& entity, void (ISynchronizer<>::*end)())
    {
        const auto synchronizer = TryGet(entity);
        if (!synchronizer)
            return false;
        std::erase(m_synchronizers, synchronizer);
        std::invoke(end, *synchronizer);
        return true;
    }

    std::vector<SynchronizerPtr<T>> m_synchronizers;
};

} // namespace Brimlo::Synchronization
