#pragma once

#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/service/profile_service.h"

namespace Brimlo::Profiles::Synchronization {

/// Sends the nickname to the profile service when it was changed here, and else takes the service's. The service's
/// failures reach the caller as they are, not as faults.
class ProfileServiceSynchronizer : public Sync::SynchronizerBase<IProfile> {
public:
    ProfileServiceSynchronizer(const ProfilePtr& entity, Service::IProfileService& service, Sync::Triggers triggers,
                               Sync::DebugSettings debug = {})
        : SynchronizerBase(entity, std::move(triggers), debug), m_service(service), m_cachedNickname(entity->Nickname())
    {}

    IProfile& Profile() const { return *Entity(); }
    std::string ToString() const override { return SynchronizerBase::ToString() + "(" + Profile().Id() + ")"; }

protected:
    Engine::Task<Sync::SynchronizationState> SynchronizeState(Sync::SynchronizationState state, int requestId,
                                                              Engine::CancellationToken cancellation) override;

private:
    Service::IProfileService& m_service;
    /// The nickname that was last exchanged with the service.
    std::string m_cachedNickname;
};

class ProfileServiceSynchronizerFactory : public IProfileSynchronizerFactory {
public:
    ProfileServiceSynchronizerFactory(Service::IProfileService& profileService, TriggerFactoryPtr triggerFactory,
                                      FactoryPtr<Sync::DebugSettings> settingsFactory)
        : m_service(profileService),
          m_triggerFactory(std::move(triggerFactory)),
          m_settingsFactory(std::move(settingsFactory))
    {}

    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    Service::IProfileService& m_service;
    TriggerFactoryPtr m_triggerFactory;
    FactoryPtr<Sync::DebugSettings> m_settingsFactory;
};

} // namespace Brimlo::Profiles::Synchronization
