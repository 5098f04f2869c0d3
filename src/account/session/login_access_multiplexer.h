#pragma once

#include "account/play/user_play_session_manager.h"
#include "account/session/connection_checker.h"
#include "account/session/login_access_controller.h"
#include "account/session/login_access_mode.h"
#include "account/session/multiplexer.h"
#include "account/session/teacher_mode.h"
#include "foundation/storage/data_storage_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"

namespace Account {

/// What becomes of a save that is not known to have reached the cloud when its profile leaves the list.
enum class UnsynchronizedSaves {
    Keep,
    /// Only when the user has said so.
    Delete
};

/// Signs the user out without the steps that an ordinary sign-out can fail on.
class ILoginAccessForceLogoutController {
public:
    virtual ~ILoginAccessForceLogoutController() = default;
    /// Drops every profile from the list and gives the user who was signed out.
    virtual Engine::Task<LoginAccess::UserInfoPtr>
    ForceLogout(UnsynchronizedSaves saves = UnsynchronizedSaves::Keep) = 0;
};

/// Takes profiles out of the list at a sign-in or a sign-out: their synchronisers go, and their saves with them only
/// when the last synchronisation ended well, or when asked.
class ProfileListCleaner : public Engine::TaskScope {
public:
    ProfileListCleaner(Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                       Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& synchronizers,
                       Brimlo::Profiles::Session::IProfileSessionManager& profileSessions)
        : m_profileManager(profileManager), m_synchronizers(synchronizers), m_profileSessions(profileSessions)
    {}

    /// The last synchronisation ended well, and none runs now.
    bool KnownSynchronized(const Brimlo::Profiles::IProfile& profile) const;
    /// Stops the synchronisers of the profiles in the list and keeps their saves, so that a profile counts as
    /// synchronised again only after a new run of its own.
    void StopSynchronizers();
    void Remove(const Brimlo::Profiles::ProfilePtr& profile, UnsynchronizedSaves saves = UnsynchronizedSaves::Keep);
    void RemoveAll(UnsynchronizedSaves saves = UnsynchronizedSaves::Keep);
    /// Ends every profile's play, so that no profile plays on after its user has gone.
    Engine::Task<> TearDownSessions();

private:
    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& m_synchronizers;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSessions;
};

/// A student's sign-in and sign-out: teacher mode off, and at sign-out the current profile synchronised and removed.
class StudentLoginAccessController : public LoginAccess::ILoginAccessController, public Engine::TaskScope {
public:
    StudentLoginAccessController(Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                                 LoginAccess::ILoginAccessController& loginAccessController, TeacherMode& teacherMode,
                                 Glimmerax::AccountServices::Storage::IDataStorageManager& dataStorageManager,
                                 IUserPlaySessionManager& userPlaySessionManager, ProfileListCleaner& cleaner);

    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override;
    LoginAccess::UserInfoPtr CurrentUser() const override;
    bool LoggedIn() const override;
    bool LoggingIn() const override;
    bool SessionExpired() const override;
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override;
    /// Profiles left from an earlier user are dropped from the list; their saves stay unless known synchronised.
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken cancellation) override;
    /// Writes what changed, synchronises and removes the current profile unless `forceLogout`, ends the play. A forced
    /// sign-out leaves the profiles in the list, their saves not counted as synchronised.
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool forceLogout) override;
    void LoadSession() override;

private:
    Engine::Task<> SynchronizeBeforeLogout(Engine::CancellationToken cancellation);

    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    LoginAccess::ILoginAccessController& m_loginAccessController;
    TeacherMode& m_teacherMode;
    Glimmerax::AccountServices::Storage::IDataStorageManager& m_dataStorageManager;
    IUserPlaySessionManager& m_userPlaySessionManager;
    ProfileListCleaner& m_cleaner;
};

/// A teacher's or a parent's sign-in and sign-out: teacher mode on while signed in, and at sign-out every profile
/// synchronised and removed.
class TeacherLoginAccessController : public LoginAccess::ILoginAccessController, public Engine::TaskScope {
public:
    TeacherLoginAccessController(LoginAccess::ILoginAccessController& loginAccessController,
                                 Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                                 TeacherMode& teacherMode, IUserPlaySessionManager& userPlaySessionManager,
                                 Glimmerax::AccountServices::Storage::IDataStorageManager& dataStorageManager,
                                 ProfileListCleaner& cleaner);

    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override;
    LoginAccess::UserInfoPtr CurrentUser() const override;
    bool LoggedIn() const override;
    bool LoggingIn() const override;
    bool SessionExpired() const override;
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override;
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken cancellation) override;
    /// Synchronises every profile unless `forceLogout`, and empties the list; after a forced sign-out every save stays.
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool forceLogout) override;
    void LoadSession() override;

private:
    /// Fails with the first failure that is not a refused profile state.
    Engine::Task<> SynchronizeBeforeLogout(std::vector<Brimlo::Profiles::ProfilePtr> profiles,
                                           Engine::CancellationToken cancellation);

    LoginAccess::ILoginAccessController& m_loginAccessController;
    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    TeacherMode& m_teacherMode;
    IUserPlaySessionManager& m_userPlaySessionManager;
    Glimmerax::AccountServices::Storage::IDataStorageManager& m_dataStorageManager;
    ProfileListCleaner& m_cleaner;
};

/// The one login session that every consumer is given: it hands each call to the plain, the student's or the
/// teacher's controller, by login mode and user type, and pings the servers before each sign-in.
class LoginAccessControllerMultiplexer : public LoginAccess::ILoginAccessController,
                                         public ILoginAccessForceLogoutController,
                                         public Multiplexer<LoginAccess::ILoginAccessController>,
                                         public Engine::IInitializable,
                                         public Engine::TaskScope {
public:
    LoginAccessControllerMultiplexer(Yarv::Persistence::IFullDataStorage& storage,
                                     const LoginAccessMode& loginAccessMode, IUserTypeManager& userTypeManager,
                                     IConnectionChecker& connectionChecker,
                                     StudentLoginAccessController& studentController,
                                     TeacherLoginAccessController& teacherController,
                                     LoginAccess::ILoginAccessController& fallbackController,
                                     IUserPlaySessionManager& userPlaySessionManager, ProfileListCleaner& cleaner);

    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override;
    LoginAccess::UserInfoPtr CurrentUser() const override;
    bool LoggedIn() const override;
    bool LoggingIn() const override;
    bool SessionExpired() const override;
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override;
    /// Fails with `LoginAccessException` "Ping to … failed: No internet connection" when the servers are out of reach.
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken cancellation) override;
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool forceLogout) override;
    /// An unreadable saved session is deleted and counts as none; so does, without being deleted, one of a student
    /// while the user type is a teacher's, or the other way round.
    void LoadSession() override;
    void Initialize() override { LoadSession(); }
    Engine::Task<LoginAccess::UserInfoPtr> ForceLogout(UnsynchronizedSaves saves = UnsynchronizedSaves::Keep) override;

protected:
    LoginAccess::ILoginAccessController& Select() const override;

private:
    bool SavedSessionFitsUserType() const;

    Yarv::Persistence::IFullDataStorage& m_storage;
    const LoginAccessMode& m_loginAccessMode;
    IUserTypeManager& m_userTypeManager;
    IConnectionChecker& m_connectionChecker;
    StudentLoginAccessController& m_studentController;
    TeacherLoginAccessController& m_teacherController;
    LoginAccess::ILoginAccessController& m_fallbackController;
    IUserPlaySessionManager& m_userPlaySessionManager;
    ProfileListCleaner& m_cleaner;
};

namespace LoginAccess::LoginAccessControllerExtensions {

/// Restores the saved session; one that cannot be read is logged, deleted from the store and counts as none.
void LoadSessionSafely(ILoginAccessController& controller, Yarv::Persistence::IFullDataStorage& storage);

} // namespace LoginAccess::LoginAccessControllerExtensions

} // namespace Account
