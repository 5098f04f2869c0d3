#pragma once

#include "family/family.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"

namespace Family::Profiles {

using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Synchronization::IProfileStateManagerFactory;

/// Moves the progress that was saved under a built-in profile ("auto", or "default_b_family_user" of older versions)
/// to the family's first real profile, and then deletes the built-in saves. A missing save counts as none.
class ProfileAutoStateTransferor {
public:
    static constexpr const char* DefaultProfileId = "default_b_family_user";

    explicit ProfileAutoStateTransferor(std::shared_ptr<IProfileStateManagerFactory> stateManagers)
        : m_stateManagers(std::move(stateManagers))
    {}

    /// Takes the built-in progress when the profile has none or older, by the save's own ordering. Does nothing for a
    /// built-in profile.
    void TryAutoStateTransfer(const ProfilePtr& profile);

private:
    std::shared_ptr<IProfileStateManagerFactory> m_stateManagers;
};

/// The family's synchronised profile manager: profiles are created and deleted at the family profile service first.
/// The family's first profile takes over the progress of the built-in ones; a deleted profile's synchronisers are
/// disposed, which deletes its save on this device.
class SyncProfileManager : public Brimlo::Profiles::Synchronization::SyncProfileManager {
public:
    /// The state managers may be absent, where no game keeps progress; the others must outlive it.
    SyncProfileManager(std::shared_ptr<IProfileStateManagerFactory> profileStateManagerFactory,
                       Brimlo::Profiles::IProfileManager& manager, Brimlo::Profiles::Service::IProfileService& service,
                       Brimlo::Sync::ISynchronizerManager<Brimlo::Profiles::IProfile>& synchronizerManager);

    /// As the base does; but a profile that the service no longer has, deleted on another device, leaves the list
    /// even when its last synchronisation fails, and the other failures are told only once every profile has had
    /// its turn.
    Engine::Task<std::vector<ProfilePtr>> Synchronize(Engine::CancellationToken cancellation = {},
                                                      CatchException catchException = {}) override;
    using Brimlo::Profiles::Synchronization::SyncProfileManager::Synchronize;
    /// Nothing is added when the service fails, and a full list refuses before the service makes anything. When the
    /// service's answer is lost, the child that it made all the same is found in its list and added.
    ProfileTask SynchronizedCreate(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    /// Throws `ArgumentException` for a profile that is not a member, before asking the service.
    ProfileTask SynchronizedDelete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;

private:
    /// The child of that nickname that the service made without an answer that said so; otherwise `error` again.
    ProfileTask MadeWithoutAnswer(const std::string& nickname, std::exception_ptr error,
                                  Engine::CancellationToken cancellation);

    std::shared_ptr<IProfileStateManagerFactory> m_profileStateManagerFactory;
    Brimlo::Profiles::Service::IProfileService& m_service;
    Brimlo::Sync::ISynchronizerManager<Brimlo::Profiles::IProfile>& m_synchronizerManager;
};

} // namespace Family::Profiles
