/*
 * Ties a state manager's saved game to one cloud blob: the base class reads and writes the local
 * side through `GetLocal` and `SetLocal`, which end at the manager. When the manager refuses a
 * state, `SetLocal` turns the refusal into a synchronisation error, and `RecoverState` looks for
 * that same refusal to decide on another attempt.
 */
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

using Engine::CancellationToken;
using Engine::Task;
using Sync::SynchronizationState;

// The path is built first, so `entity` must not be null, and an id that `GetCloudResourcePath`
// rejects makes construction throw.
ProfileStateCloudSynchronizer::ProfileStateCloudSynchronizer(const ProfilePtr& entity, StateManagerPtr stateManager,
                                                             Sync::CloudPtr cloudStorageService,
                                                             Sync::Triggers triggers, const Settings& settings)
    : ProfileStateCloudSynchronizer(entity, ProfileCloudStorageExtensions::GetCloudResourcePath(*entity, "state"),
                                    std::move(stateManager), std::move(cloudStorageService), std::move(triggers),
                                    settings)
{}

ProfileStateCloudSynchronizer::ProfileStateCloudSynchronizer(const ProfilePtr& entity, std::string remoteResourcePath,
                                                             StateManagerPtr stateManager,
                                                             Sync::CloudPtr cloudStorageService,
                                                             Sync::Triggers triggers, const Settings& settings)
    : CloudStorageSynchronizer(entity, std::move(cloudStorageService), std::move(triggers), settings),
      m_stateManager(std::move(stateManager)),
      m_remoteResourcePath(std::move(remoteResourcePath))
{}

void ProfileStateCloudSynchronizer::Dispose()
{
    // The base is shut down first. The null state that discards the save must reach the manager
    // before the manager itself is disposed.
    CloudStorageSynchronizer::Dispose();
    m_stateManager->SetState(nullptr);
    m_stateManager->Dispose();
}

Task<> ProfileStateCloudSynchronizer::SetLocal(Sync::CommitPtr commit, CancellationToken /*cancellation*/)
{
    try {
        m_stateManager->SetState(std::move(commit));
    } catch (const ProfileStateSynchronizationException&) {
        // The refusal is kept as the inner error, where `RecoverState` searches for it. Other
        // exception types pass through unchanged.
        throw Sync::SynchronizationException{State(), std::current_exception()};
    }
    co_return;
}

Task<SynchronizationState> ProfileStateCloudSynchronizer::RecoverState(SynchronizationState state, int requestId,
                                                                       CancellationToken cancellation)
{
    const auto reached = co_await CloudStorageSynchronizer::RecoverState(state, requestId, cancellation);
    // A refusal may be temporary, so the state is resolved again from the fault's origin within
    // the same request. Faults with another cause are returned as they are.
    if (reached == SynchronizationState::Faulted &&
        Engine::ErrorAs<ProfileStateSynchronizationException>(Fault()->Inner()))
        co_return co_await ResolveState(OriginOf(reached), requestId, cancellation);
    co_return reached;
}

void ProfileStateCloudSynchronizer::OnOutdatedClientSynchronizationException()
{
    throw Engine::NotImplementedException{"A saved game has only one format"};
}

ProfileSynchronizerPtr ProfileStateSynchronizerFactory::Create(const ProfilePtr& profile)
{
    // The synchroniser disposes this manager and discards its state, so it must not be shared with
    // another synchroniser.
    auto stateManager = m_storageFactory->Create(profile);
    return std::make_shared<ProfileStateCloudSynchronizer>(profile, std::move(stateManager), m_cloud,
                                                           m_triggerFactory->Create(), m_settingsFactory->Create());
}

} // namespace Brimlo::Profiles::Synchronization
