#pragma once

#include "profiles/model/profile_manager.h"
#include "profiles/service/profile_service.h"
#include "profiles/sync/synchronizer_manager.h"

namespace Brimlo::Profiles::Synchronization {

/// The fault of one profile's synchronisation, which is its inner error.
class ProfileSynchronizationException : public Sync::SynchronizationException {
public:
    /// A cause that is no `SynchronizationException` is first wrapped in one.
    ProfileSynchronizationException(ProfilePtr profile, const std::exception_ptr& cause);

    std::string TypeName() const override { return "ProfileSynchronizationException"; }
    const ProfilePtr& Profile() const { return m_profile; }

private:
    ProfilePtr m_profile;
};

/// A profile manager that is kept in step with the profile service and the cloud.
///
/// `Remove` and `Clear` dispose the profiles' synchronisers, and so delete their local saves.
class ISyncProfileManager : public IProfileManager, public Engine::TaskScope {
public:
    /// True for a profile's failure that need not fail the whole list.
    using CatchException = std::function<bool(const ProfilePtr& profile, const std::exception_ptr& error)>;
    using ProfileTask = Engine::Task<ProfilePtr>;

    /// Makes the members those of the service, synchronises each, and gives the service's list. A member that the
    /// service does not know is synchronised before it is removed.
    virtual Engine::Task<std::vector<ProfilePtr>> Synchronize(Engine::CancellationToken cancellation = {},
                                                              CatchException catchException = {}) = 0;
    /// A fault is a `ProfileSynchronizationException`. The profile need not be a member.
    virtual ProfileTask Synchronize(ProfilePtr profile, Engine::CancellationToken cancellation = {}) = 0;
    /// At the service, and then here.
    virtual ProfileTask SynchronizedCreate(std::string nickname, Engine::CancellationToken cancellation = {}) = 0;
    virtual ProfileTask SynchronizedDelete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) = 0;
    /// For a profile whose save may not have reached the cloud: it is there again when the profile comes back.
    virtual bool RemoveKeepingSave(ProfilePtr profile) = 0;

    // These change the manager only when the profile has been synchronised.
    ProfileTask SynchronizedAdd(ProfilePtr profile, Engine::CancellationToken cancellation = {});
    ProfileTask SynchronizedAddAndSelect(ProfilePtr profile, Engine::CancellationToken cancellation = {});
    ProfileTask SynchronizedRemove(ProfilePtr profile, Engine::CancellationToken cancellation = {});
    /// For a profile that was changed here: its metadata counts as newer than the cloud's.
    ProfileTask SynchronizedUpdate(ProfilePtr profile, Engine::CancellationToken cancellation = {});
};

class SyncProfileManager : public ISyncProfileManager {
public:
    /// All three must outlive it.
    SyncProfileManager(IProfileManager& manager, Profiles::Service::IProfileService& service,
                       Sync::ISynchronizerManager<IProfile>& synchronizerManager)
        : m_manager(manager), m_service(service), m_synchronizers(synchronizerManager)
    {}

    const ProfileEvent& OnAdded() const override { return m_manager.OnAdded(); }
    const ProfileEvent& OnRemoved() const override { return m_manager.OnRemoved(); }
    const ProfileEvent& OnUpdated() const override { return m_manager.OnUpdated(); }
    const ProfileEvent& OnSelected() const override { return m_manager.OnSelected(); }
    const std::vector<ProfilePtr>& All() const override { return m_manager.All(); }
    int Capacity() const override { return m_manager.Capacity(); }
    ProfilePtr Current() const override { return m_manager.Current(); }
    void SetCurrent(ProfilePtr profile) override { m_manager.SetCurrent(std::move(profile)); }
    void Add(ProfilePtr profile) override { m_manager.Add(std::move(profile)); }
    void Update(ProfilePtr profile) override { m_manager.Update(std::move(profile)); }
    void SetState(Storage::ProfileManagerState state) override { m_manager.SetState(std::move(state)); }
    Storage::ProfileManagerState GetState() const override { return m_manager.GetState(); }
    Unsubscriber<Storage::ProfileManagerState> Subscribe(IObserver<Storage::ProfileManagerState>& observer) override
    {
        return m_manager.Subscribe(observer);
    }

    bool Remove(ProfilePtr profile) override;
    bool RemoveKeepingSave(ProfilePtr profile) override;
    void Clear() override;

    Engine::Task<std::vector<ProfilePtr>> Synchronize(Engine::CancellationToken cancellation = {},
                                                      CatchException catchException = {}) override;
    ProfileTask Synchronize(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    ProfileTask SynchronizedCreate(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    ProfileTask SynchronizedDelete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;

private:
    /// Runs the operation on all the profiles at once, and then throws the first failure that is not caught.
    Engine::Task<> ForAll(std::vector<ProfilePtr> profiles, std::function<ProfileTask(const ProfilePtr&)> operation,
                          CatchException catchException);

    IProfileManager& m_manager;
    Profiles::Service::IProfileService& m_service;
    Sync::ISynchronizerManager<IProfile>& m_synchronizers;
};

} // namespace Brimlo::Profiles::Synchronization
