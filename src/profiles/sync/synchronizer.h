#pragma once

#include "engine/geometry.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundation/engine_names.h"

namespace Brimlo::Synchronization {

/// From worst to best. Several states together count as the lowest of them.
enum class SynchronizationState { Faulted = 0, None = 1, NonSynchronized = 2, Synchronized = 3 };

std::string ToString(SynchronizationState state);

/// Why a synchronisation failed. Its inner error is the cause.
class SynchronizationException : public Engine::Exception {
public:
    static std::string GetMessage(SynchronizationState state);

    explicit SynchronizationException(SynchronizationState state, std::exception_ptr inner = nullptr)
        : Exception(GetMessage(state), std::move(inner)), state(state)
    {}

    std::string TypeName() const override { return "SynchronizationException"; }
    /// Of this very class, whatever the original's.
    SynchronizationException Clone() const { return *this; }

    /// The state from which the failed run started.
    SynchronizationState state;
    /// The runs in a row that have tried to recover. They are counted on the error after it was thrown.
    mutable int recoverAttempts = 0;
};

/// The remote copy was written by a version of the program that this one must not read.
class OutdatedClientSynchronizationException : public SynchronizationException {
public:
    explicit OutdatedClientSynchronizationException(SynchronizationState state) : SynchronizationException(state) {}
    std::string TypeName() const override { return "OutdatedClientSynchronizationException"; }
};

using StateReader = std::function<void(SynchronizationState)>;

/// Looks at a state once a frame, and tells the reader of each change. It ends only by cancellation or with its scope.
Engine::Task<> WatchState(Engine::TaskScope& scope, std::function<SynchronizationState()> current, StateReader reader,
                          Engine::CancellationToken cancellation);

template <class T = void>
class ISynchronizer;

/// Keeps something local in step with a remote copy.
///
/// It is no `Engine::IDisposable`, on purpose: `Dispose` can delete a child's saved game, and so neither a container
/// nor a destructor may ever call it.
template <>
class ISynchronizer<void> : public Engine::TaskScope {
public:
    virtual ~ISynchronizer() = default;

    /// Arms the triggers.
    virtual void Initialize() = 0;
    /// Cancels the running request, disarms the triggers and refuses later requests. Local data stays.
    virtual void Stop() = 0;
    /// For an entity that is removed for good: stops, and discards whatever was kept locally.
    virtual void Dispose() = 0;

    virtual bool IsSynchronizing() const = 0;
    virtual SynchronizationState State() const = 0;
    /// A `SynchronizationException`, held until a request ends synchronised; else null.
    virtual std::exception_ptr FaultError() const = 0;
    /// Good until the next request ends.
    const SynchronizationException* Fault() const { return Engine::ErrorAs<SynchronizationException>(FaultError()); }
    /// Tells the reader of each later state, as `WatchState` does.
    Engine::Task<> StateStream(StateReader reader, Engine::CancellationToken cancellation);

    /// Gives the state that was reached; a failure to synchronise is the answer `Faulted`, not an error.
    virtual Engine::Task<SynchronizationState> Synchronize(SynchronizationState fromState,
                                                           Engine::CancellationToken cancellation = {}) = 0;

    virtual std::string ToString() const = 0;
};

/// The synchroniser of one entity, such as a profile.
template <class T>
class ISynchronizer : public virtual ISynchronizer<> {
public:
    virtual const std::shared_ptr<T>& Entity() const = 0;
};

template <class T>
using SynchronizerPtr = std::shared_ptr<ISynchronizer<T>>;

namespace SynchronizerExtensions {

inline constexpr Engine::Color DefaultDebugColor{1, 1, 1, 1};

/// Starts from the synchroniser's own state.
Engine::Task<SynchronizationState> Synchronize(ISynchronizer<>& synchronizer,
                                               Engine::CancellationToken cancellation = {});

// These always write, whatever the synchroniser's debug settings.
void DebugMessage(const ISynchronizer<>& synchronizer, std::string_view method, std::string_view message,
                  Engine::Color color = DefaultDebugColor);
void DebugMessage(const ISynchronizer<>& synchronizer, int requestToken, std::string_view method,
                  std::string_view message, Engine::Color color);

} // namespace SynchronizerExtensions
} // namespace Brimlo::Synchronization

namespace Brimlo {
/// Reaches the framework from inside `Profiles`, which has a `Synchronization` of its own.
namespace Sync = Synchronization;
} // namespace Brimlo
