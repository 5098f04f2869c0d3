#pragma once

#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/sync/commit.h"
#include "profiles/sync/synchronizer_base.h"

namespace Brimlo::Synchronization {

/// A failure for which there is no policy, such as a garbled answer or a full disk. The next request tries again.
using UnexpectedSynchronizationException =
    Engine::NamedException<"UnexpectedSynchronizationException", SynchronizationException>;

/// Bright, and of a random hue, so that the lines of several synchronisers can be told apart.
Engine::Color RandomDebugColor();

struct CloudSynchronizerSettings {
    std::chrono::milliseconds tooManyRequestsPauseDuration{5000};
    std::chrono::milliseconds backendIssuePauseDuration{15000};
    bool debug = false;
    Engine::Color debugColor = RandomDebugColor();
};

template <class T = void>
class CloudStorageSynchronizer;

/// Keeps a local commit in step with one blob. Each request looks at the blob's metadata and then creates, pulls or
/// pushes it, or does nothing. A subclass supplies the path and the local side.
template <>
class CloudStorageSynchronizer<void> : public SynchronizerBase<> {
public:
    using Settings = CloudSynchronizerSettings;

    CloudStorageSynchronizer(CloudPtr cloudStorageService, Triggers triggers, const Settings& settings);

    /// Fails only by cancellation. During a pause it answers `fromState` at once, and does nothing.
    Engine::Task<SynchronizationState> Synchronize(SynchronizationState fromState,
                                                   Engine::CancellationToken cancellation = {}) override;
    bool IsPaused() const;

    virtual std::string RemoteResourcePath() const = 0;

protected:
    using Step = Engine::Task<SynchronizationState>;
    static constexpr auto UntilRestart = std::chrono::milliseconds::max();

    virtual bool LocalExists() = 0;
    virtual CommitPtr GetLocal() = 0;
    virtual Engine::Task<> SetLocal(CommitPtr commit, Engine::CancellationToken cancellation) = 0;
    virtual void OnOutdatedClientSynchronizationException() = 0;

    Step SynchronizeState(SynchronizationState state, int requestId, Engine::CancellationToken cancellation) override;
    /// Answers `Faulted`, without trying, for a fault that it knows no remedy for.
    virtual Step RecoverState(SynchronizationState state, int requestId, Engine::CancellationToken cancellation);
    Step ResolveState(SynchronizationState state, int requestId, Engine::CancellationToken cancellation);
    /// Ends the request in a fault, and holds back the requests after it.
    [[noreturn]] void Pause(std::chrono::milliseconds duration, SynchronizationState state, std::exception_ptr cause);

    const CloudPtr& CloudStorageService() const { return m_cloud; }

private:
    Engine::Task<std::optional<CloudStorage::MetadataResult>> Peek(int requestId,
                                                                   Engine::CancellationToken cancellation);
    Engine::Task<> Create(int requestId, Engine::CancellationToken cancellation);
    Engine::Task<> Pull(int requestId, Engine::CancellationToken cancellation);
    Engine::Task<> Push(int requestId, Engine::CancellationToken cancellation);

    Step HandleFailure(std::exception_ptr error, SynchronizationState state, int requestId,
                       Engine::CancellationToken cancellation);
    Step HotRetry(std::exception_ptr error, SynchronizationState state, int requestId,
                  Engine::CancellationToken cancellation);
    std::optional<std::chrono::milliseconds> PauseAfter(Http::HttpStatusCode status) const;
    SynchronizationException ParseCloudStorageException(SynchronizationState fromState, const std::exception_ptr& error,
                                                        int requestId) const;

    CloudPtr m_cloud;
    Settings m_settings;
    /// The version of the blob that was seen last.
    std::optional<std::string> m_cachedResourceIdentifier;
    Engine::Instant m_pausedUntil = Engine::Instant::min();
};

template <class T>
class CloudStorageSynchronizer : public CloudStorageSynchronizer<>, public ISynchronizer<T> {
public:
    CloudStorageSynchronizer(std::shared_ptr<T> entity, CloudPtr cloudStorageService, Triggers triggers,
                             const Settings& settings)
        : CloudStorageSynchronizer<>(std::move(cloudStorageService), std::move(triggers), settings),
          m_entity(std::move(entity))
    {}

    const std::shared_ptr<T>& Entity() const override { return m_entity; }

private:
    std::shared_ptr<T> m_entity;
};

} // namespace Brimlo::Synchronization
