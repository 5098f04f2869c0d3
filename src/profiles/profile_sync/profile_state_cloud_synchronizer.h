#pragma once

#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/sync/cloud_storage_synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

/// Keeps a profile's saved game in its blob "state". A pull that the game refuses is a fault, and is offered again by
/// the next request.
class ProfileStateCloudSynchronizer : public Sync::CloudStorageSynchronizer<IProfile> {
public:
    ProfileStateCloudSynchronizer(const ProfilePtr& entity, StateManagerPtr stateManager,
                                  Sync::CloudPtr cloudStorageService, Sync::Triggers triggers,
                                  const Settings& settings);
    /// For a host whose blobs are told apart by the token that reaches them, not by the profile's id in the path.
    ProfileStateCloudSynchronizer(const ProfilePtr& entity, std::string remoteResourcePath,
                                  StateManagerPtr stateManager, Sync::CloudPtr cloudStorageService,
                                  Sync::Triggers triggers, const Settings& settings);

    /// Deletes the profile's local save.
    void Dispose() override;

    IProfileStateManager& StateManager() const { return *m_stateManager; }
    std::string RemoteResourcePath() const override { return m_remoteResourcePath; }
    std::string ToString() const override { return CloudStorageSynchronizer::ToString() + "[" + Entity()->Id() + "]"; }

protected:
    bool LocalExists() override { return GetLocal() != nullptr; }
    Sync::CommitPtr GetLocal() override { return m_stateManager->GetState(); }
    Engine::Task<> SetLocal(Sync::CommitPtr commit, Engine::CancellationToken cancellation) override;
    Step RecoverState(Sync::SynchronizationState state, int requestId, Engine::CancellationToken cancellation) override;
    void OnOutdatedClientSynchronizationException() override;

private:
    StateManagerPtr m_stateManager;
    std::string m_remoteResourcePath;
};

class ProfileStateSynchronizerFactory : public IProfileSynchronizerFactory {
public:
    ProfileStateSynchronizerFactory(Sync::CloudPtr cloud, TriggerFactoryPtr triggerFactory,
                                    std::shared_ptr<IProfileStateManagerFactory> storageFactory,
                                    FactoryPtr<Sync::CloudSynchronizerSettings> settingsFactory)
        : m_cloud(std::move(cloud)),
          m_triggerFactory(std::move(triggerFactory)),
          m_storageFactory(std::move(storageFactory)),
          m_settingsFactory(std::move(settingsFactory))
    {}

    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    Sync::CloudPtr m_cloud;
    TriggerFactoryPtr m_triggerFactory;
    std::shared_ptr<IProfileStateManagerFactory> m_storageFactory;
    FactoryPtr<Sync::CloudSynchronizerSettings> m_settingsFactory;
};

} // namespace Brimlo::Profiles::Synchronization
