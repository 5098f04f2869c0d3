#pragma once

#include "family/profiles/brimlo_profile_metadata.h"
#include "profiles/model/profile_manager.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/service/profile_service.h"

namespace Family::Profiles {

/// Keeps a child's avatar and birthday in step with the family profile service: a change made here is pushed, and
/// otherwise the service's values are taken. A failed run is the state `Faulted` with its cause, never an error of
/// the caller; a cancellation passes through.
class BrimloProfileDataSynchronizer : public Brimlo::Sync::SynchronizerBase<Brimlo::Profiles::IProfile> {
public:
    /// The service and the list must outlive it.
    BrimloProfileDataSynchronizer(const Brimlo::Profiles::ProfilePtr& profile,
                                  Brimlo::Profiles::Service::IProfileService& profileService,
                                  Brimlo::Profiles::IProfileManager& profileManager, Brimlo::Sync::Triggers triggers,
                                  Brimlo::Sync::DebugSettings debugSettings = {});

    Brimlo::Profiles::IProfile& Profile() const { return *Entity(); }
    std::string ToString() const override { return SynchronizerBase::ToString() + "(" + Profile().Id() + ")"; }

protected:
    /// A request that comes while another runs waits for it to end, and then runs.
    Engine::Task<Brimlo::Sync::SynchronizationState> SynchronizeState(Brimlo::Sync::SynchronizationState state,
                                                                      int requestId,
                                                                      Engine::CancellationToken cancellation) override;

private:
    Engine::Task<> Push(Engine::CancellationToken cancellation);
    Engine::Task<> Pull(Engine::CancellationToken cancellation);

    Brimlo::Profiles::Service::IProfileService& m_profileService;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    /// The avatar and birthday last agreed with the service.
    std::string m_cachedEmoteId;
    Birthday m_cachedBirthday;
    bool m_isSyncing = false;
};

class BrimloProfileDataSynchronizerFactory : public Brimlo::Profiles::Synchronization::IProfileSynchronizerFactory {
public:
    BrimloProfileDataSynchronizerFactory(std::shared_ptr<Brimlo::Profiles::Service::IProfileService> profileService,
                                         Brimlo::Profiles::IProfileManager& profileManager,
                                         Brimlo::Profiles::Synchronization::TriggerFactoryPtr triggerFactory,
                                         Brimlo::FactoryPtr<Brimlo::Sync::DebugSettings> settingsFactory)
        : m_profileService(std::move(profileService)),
          m_profileManager(profileManager),
          m_triggerFactory(std::move(triggerFactory)),
          m_settingsFactory(std::move(settingsFactory))
    {}

    Brimlo::Profiles::Synchronization::ProfileSynchronizerPtr
    Create(const Brimlo::Profiles::ProfilePtr& profile) override;

private:
    std::shared_ptr<Brimlo::Profiles::Service::IProfileService> m_profileService;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    Brimlo::Profiles::Synchronization::TriggerFactoryPtr m_triggerFactory;
    Brimlo::FactoryPtr<Brimlo::Sync::DebugSettings> m_settingsFactory;
};

} // namespace Family::Profiles
