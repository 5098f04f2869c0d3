#pragma once

#include "account/backend/backend_service.h"
#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "profiles/model/profile_manager.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/service/profile_service.h"
#include "profiles/session/profile_session_manager.h"

namespace Account::Profiles {

namespace Sync = Brimlo::Synchronization;
namespace ProfileSync = Brimlo::Profiles::Synchronization;
using Brimlo::Profiles::IProfile;
using Brimlo::Profiles::IProfileManager;
using Brimlo::Profiles::ProfilePtr;
using ProfileSync::ProfileSynchronizerPtr;

/// Where a profile's named resource lies in the cloud.
class IProfileCloudResourcePathProvider {
public:
    virtual ~IProfileCloudResourcePathProvider() = default;
    virtual std::string GetRemoteResourcePath(const IProfile& profile, const std::string& resource) const = 0;
};

/// The build's bundle id, then the resource. Every profile reaches only its own blobs, through its own token, so the
/// profile's id has no place in the path.
class ApplicationBundleIdentifierCloudResourcePathProvider : public IProfileCloudResourcePathProvider {
public:
    std::string GetRemoteResourcePath(const IProfile& profile, const std::string& resource) const override;
};

/// Each profile's own cloud storage.
using ProfileCloudFactory = std::function<Sync::CloudPtr(const ProfilePtr&)>;

/// The profile's cloud records in its blob "metadata". A pulled version is saved and shown in the next frame.
class ProfileMetadataCloudSynchronizer : public ProfileSync::ProfileMetadataCloudSynchronizer {
public:
    ProfileMetadataCloudSynchronizer(IProfileManager& profileManager,
                                     const IProfileCloudResourcePathProvider& pathProvider, const ProfilePtr& profile,
                                     const ProfileCloudFactory& cloudFactory, Sync::Triggers triggers,
                                     const Settings& settings);

protected:
    Engine::Task<> SetLocal(Sync::CommitPtr commit, Engine::CancellationToken cancellation) override;

private:
    Engine::Task<> UpdateInNextFrame();

    IProfileManager& m_profileManager;
};

/// The profile's saved game in its blob "state", through the state manager of the profile's session.
class ProfileStateCloudSynchronizer : public ProfileSync::ProfileStateCloudSynchronizer {
public:
    ProfileStateCloudSynchronizer(const IProfileCloudResourcePathProvider& pathProvider, const ProfilePtr& profile,
                                  Brimlo::Profiles::Session::IProfileSessionManager& sessions,
                                  ProfileSync::IProfileStateManagerFactory& stateManagers,
                                  const ProfileCloudFactory& cloudFactory, Sync::Triggers triggers,
                                  const Settings& settings);
};

/// The student's record at the user backend: a name edited here is sent first, and then the name and the classes
/// there are taken.
class ProfileUserBackendSynchronizer : public Sync::SynchronizerBase<IProfile> {
public:
    ProfileUserBackendSynchronizer(const ProfilePtr& profile, IProfileManager& profileManager,
                                   LoginAccess::ILoginAccessController& loginAccessController,
                                   IUserTypeManager& userTypeManager, Backend::IStudentService& studentService,
                                   Backend::IGroupService& groupService, Sync::Triggers triggers);
    ~ProfileUserBackendSynchronizer() override;

    void Stop() override;
    IProfile& Profile() const { return *Entity(); }
    /// Whether an edit made here still has to reach the backend.
    bool NeedsPush() const { return m_needsPush; }
    std::string ToString() const override { return SynchronizerBase::ToString() + "(" + Profile().Id() + ")"; }

protected:
    Engine::Task<Sync::SynchronizationState> SynchronizeState(Sync::SynchronizationState fromState, int requestId,
                                                              Engine::CancellationToken cancellation) override;

private:
    Engine::Task<> Push(Engine::CancellationToken cancellation);
    Engine::Task<> Pull(Engine::CancellationToken cancellation);

    IProfileManager& m_profileManager;
    LoginAccess::ILoginAccessController& m_loginAccessController;
    IUserTypeManager& m_userTypeManager;
    Backend::IStudentService& m_studentService;
    Backend::IGroupService& m_groupService;
    bool m_needsPush = false;
    /// Counts the edits, so that a push knows whether another came while it ran.
    unsigned m_edits = 0;
    /// Whether the manager has held the profile: a new name for a profile that it no longer holds is a fault, and one
    /// for a profile that it is still to add is not.
    bool m_added = false;
    Engine::Subscription m_updates;
};

/// One synchroniser for each profile: the composite of its three for a profile of the backend, and one that never
/// leaves the device for a profile of the local class.
class ProfileSynchronizerManager : public Sync::SynchronizerManager<IProfile> {
public:
    explicit ProfileSynchronizerManager(std::shared_ptr<ProfileSync::IProfileSynchronizerFactory> factory)
        : m_factory(std::move(factory))
    {}

    /// Initialises what it makes. Throws `ProfileException` when the profile has one already.
    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    std::shared_ptr<ProfileSync::IProfileSynchronizerFactory> m_factory;
    ProfileSync::ProfileSynchronizerFactoryStub m_factoryStub;
};

/// The profile service of the account host: the backend knows the students, and only their names change here.
class ProfileUserService : public Brimlo::Profiles::Service::IProfileService {
public:
    explicit ProfileUserService(Backend::IStudentService& studentService) : m_studentService(studentService) {}

    Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    /// Sends the nickname as the student's identifier.
    Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation = {}) override;

private:
    Backend::IStudentService& m_studentService;
};

} // namespace Account::Profiles
