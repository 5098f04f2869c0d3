/*
 * Picks the login controller that fits the login mode and the user type, and surrounds sign-in and
 * sign-out with the work on profiles, play sessions and teacher mode. The multiplexer forwards
 * calls to the student's, the teacher's or the fallback controller; the first two do their own
 * steps and hand on to an inner controller that answers for the session. An unforced sign-out
 * persists changes, synchronises, tears down play and only then signs the user out, so a failed
 * synchronisation leaves the user signed in. The shared list cleaner decides whether a save goes
 * with its profile.
 */
#include "account/session/login_access_multiplexer.h"

#include "account/backend/backend_exceptions.h"
#include "account/signin/account_task_extensions.h"
#include "engine/log.h"
#include "profiles/profile_sync/profile_state_manager.h"

#include <nlohmann/json.hpp>

namespace Account {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException;
using LoginAccess::LoginAccessException;
using LoginAccess::UserInfoPtr;

namespace {

// A null user counts as no student, because dynamic_cast on a null pointer gives null.
bool IsStudent(const UserInfoPtr& user)
{
    return dynamic_cast<const Backend::UserStudentInfo*>(user.get()) != nullptr;
}

std::string Named(const UserInfoPtr& user)
{
    return user ? user->Id() : "nobody";
}

} // namespace

// ---- ProfileListCleaner

bool ProfileListCleaner::KnownSynchronized(const Brimlo::Profiles::IProfile& profile) const
{
    // A run still going sends something that the last one did not cover.
    const auto synchronizer = m_synchronizers.TryGet(profile);
    // A profile without a synchroniser counts as not known to be synchronised, which makes Remove
    // keep its save.
    return synchronizer && !synchronizer->IsSynchronizing() &&
           synchronizer->State() == Brimlo::Synchronization::SynchronizationState::Synchronized;
}

// Without its synchroniser a profile fails KnownSynchronized, so a later Remove with Keep spares
// its save. Only profiles still in the list are reached, so this has to run before they are
// removed.
void ProfileListCleaner::StopSynchronizers()
{
    for (const ProfilePtr& profile : m_profileManager.All())
        m_synchronizers.Release(*profile);
}

// Delete settles the matter at once; with Keep the save goes only when KnownSynchronized agrees. A
// profile whose last run ended well but which is being synchronised again therefore leaves the
// list with its save kept.
void ProfileListCleaner::Remove(const ProfilePtr& profile, UnsynchronizedSaves saves)
{
    if (saves == UnsynchronizedSaves::Delete || KnownSynchronized(*profile)) {
        m_profileManager.Remove(profile);
        return;
    }
    Log::Warning("===> Keeping the save of " + profile->ToString() + ", which may not have reached the cloud");
    m_profileManager.RemoveKeepingSave(profile);
}

void ProfileListCleaner::RemoveAll(UnsynchronizedSaves saves)
{
    // Walks a copy, since Remove changes the list while the loop runs.
    for (const ProfilePtr& profile : std::vector{m_profileManager.All()})
        Remove(profile, saves);
    m_profileManager.Clear();
}

// Sessions are torn down one after another, each awaited before the next begins. A failure ends
// the loop and reaches the caller, so the sign-out steps that follow do not run.
Task<> ProfileListCleaner::TearDownSessions()
{
    for (const auto& session : m_profileSessions.Sessions()) {
        // TearDown may give no play session, and then there is nothing to end.
        if (const auto playSession = co_await session->TearDown())
            playSession->End();
    }
}

// ---- StudentLoginAccessController

StudentLoginAccessController::StudentLoginAccessController(
    Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
    LoginAccess::ILoginAccessController& loginAccessController, TeacherMode& teacherMode,
    Glimmerax::AccountServices::Storage::IDataStorageManager& dataStorageManager,
    IUserPlaySessionManager& userPlaySessionManager, ProfileListCleaner& cleaner)
    : m_profileManager(profileManager),
      m_loginAccessController(loginAccessController),
      m_teacherMode(teacherMode),
      m_dataStorageManager(dataStorageManager),
      m_userPlaySessionManager(userPlaySessionManager),
      m_cleaner(cleaner)
{}

// From here to LoadSession the calls pass straight through: the session belongs to the inner
// controller, and this class keeps no copy that could fall out of step with it.
const Event<const UserInfoPtr&>& StudentLoginAccessController::OnCurrentUserChanged() const
{
    return m_loginAccessController.OnCurrentUserChanged();
}
UserInfoPtr StudentLoginAccessController::CurrentUser() const
{
    return m_loginAccessController.CurrentUser();
}
bool StudentLoginAccessController::LoggedIn() const
{
    return m_loginAccessController.LoggedIn();
}
bool StudentLoginAccessController::LoggingIn() const
{
    return m_loginAccessController.LoggingIn();
}
bool StudentLoginAccessController::SessionExpired() const
{
    return m_loginAccessController.SessionExpired();
}
Task<UserInfoPtr> StudentLoginAccessController::RefreshSession(CancellationToken cancellation)
{
    return m_loginAccessController.RefreshSession(std::move(cancellation));
}
void StudentLoginAccessController::LoadSession()
{
    m_loginAccessController.LoadSession();
}

// The list is cleared only once the inner sign-in has succeeded. When that throws, the profiles
// stay as they were, while teacher mode is already off.
Task<UserInfoPtr> StudentLoginAccessController::Login(CancellationToken cancellation)
{
    Log::Info("===> Start login for student");
    // Off before anything else, so that it stays off even when the sign-in fails.
    m_teacherMode.SetActive(false);
    auto user = co_await m_loginAccessController.Login(cancellation);
    if (m_profileManager.Count() > 0) {
        Log::Warning("Cleaning unwanted profiles before logging in");
        m_cleaner.RemoveAll();
    }
    co_return user;
}

// An unforced sign-out can stop at the synchronisation, which throws before teacher mode is
// touched and before the inner controller signs anybody out. The student is then still signed in
// and can go on.
Task<UserInfoPtr> StudentLoginAccessController::Logout(CancellationToken cancellation, bool forceLogout)
{
    Log::Info("===> Logging out student");
    // Written first, so that the synchronisation sends what was played last. A forced sign-out
    // needs it too, since its profiles live on in their saves.
    m_dataStorageManager.PersistChanges();
    if (!forceLogout)
        co_await SynchronizeBeforeLogout(cancellation);
    // Ends the play on the paths where SynchronizeBeforeLogout has not done so: a forced sign-out,
    // or one without a current profile.
    co_await m_cleaner.TearDownSessions();
    // Nothing was sent, and the play saved on to its end: the profiles stay, and nothing counts them synchronised now.
    if (forceLogout)
        m_cleaner.StopSynchronizers();
    // The sign-out goes on while the scene changes; a failure of the change is logged.
    [[maybe_unused]] const auto quitting = m_userPlaySessionManager.Quit();
    m_teacherMode.SetActive(false);
    // The inner controller gets false even when this sign-out is forced: the flag has done its
    // work in the steps above.
    co_return co_await m_loginAccessController.Logout(cancellation, false);
}

// Either removes the profile, finds none to remove, or throws and so stops the sign-out. Success
// and a refused profile state are treated alike, as a save that the cloud will not take would
// otherwise keep the student from signing out.
Task<> StudentLoginAccessController::SynchronizeBeforeLogout(CancellationToken cancellation)
{
    const ProfilePtr profile = m_profileManager.Current();
    if (!profile) {
        Log::Warning("===> No current profile to synchronise before the student logs out");
        co_return;
    }
    // Storage for this profile is off from here on. It is switched on again only when a failure
    // stops the sign-out, because the profile then stays in use.
    m_dataStorageManager.SetEnabled(profile->Id(), false);
    // Settle turns a failure into a value, so that the branch below can await, which C++ does not
    // allow inside a catch handler.
    const auto outcome = co_await Settle(m_profileManager.Synchronize(profile, cancellation));
    if (!outcome.error || FindInChain<ProfileStateSynchronizationException>(outcome.error)) {
        // The play ends before the profile leaves the list, which forgets its session. A save that the cloud refused
        // stays on this device for the profile's next visit, as does one of a synchronisation that did not end well.
        co_await m_cleaner.TearDownSessions();
        // Remove asks KnownSynchronized for itself, so reaching this branch does not by itself
        // delete the save.
        m_cleaner.Remove(profile);
        co_return;
    }
    m_dataStorageManager.SetEnabled(profile->Id(), true);
    // A sign-out that its caller gave up ends as a cancellation, which nobody need hear of, and not as a failure.
    if (outcome.Canceled() && cancellation.IsCancellationRequested())
        std::rethrow_exception(outcome.error);
    // The cause stays attached as the inner exception. A cancellation that the caller did not
    // request ends here as well, as a failure.
    throw LoginAccessException{"Impossible to synchronize: " + MessageOf(outcome.error), outcome.error};
}

// ---- TeacherLoginAccessController

TeacherLoginAccessController::TeacherLoginAccessController(
    LoginAccess::ILoginAccessController& loginAccessController,
    Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager, TeacherMode& teacherMode,
    IUserPlaySessionManager& userPlaySessionManager,
    Glimmerax::AccountServices::Storage::IDataStorageManager& dataStorageManager, ProfileListCleaner& cleaner)
    : m_loginAccessController(loginAccessController),
      m_profileManager(profileManager),
      m_teacherMode(teacherMode),
      m_userPlaySessionManager(userPlaySessionManager),
      m_dataStorageManager(dataStorageManager),
      m_cleaner(cleaner)
{}

const Event<const UserInfoPtr&>& TeacherLoginAccessController::OnCurrentUserChanged() const
{
    return m_loginAccessController.OnCurrentUserChanged();
}
UserInfoPtr TeacherLoginAccessController::CurrentUser() const
{
    return m_loginAccessController.CurrentUser();
}
bool TeacherLoginAccessController::LoggedIn() const
{
    return m_loginAccessController.LoggedIn();
}
bool TeacherLoginAccessController::LoggingIn() const
{
    return m_loginAccessController.LoggingIn();
}
bool TeacherLoginAccessController::SessionExpired() const
{
    return m_loginAccessController.SessionExpired();
}
Task<UserInfoPtr> TeacherLoginAccessController::RefreshSession(CancellationToken cancellation)
{
    return m_loginAccessController.RefreshSession(std::move(cancellation));
}
void TeacherLoginAccessController::LoadSession()
{
    m_loginAccessController.LoadSession();
}

// Teacher mode goes on last: a sign-in that throws leaves it as it was, and leftover profiles are
// out of the list before it is on.
Task<UserInfoPtr> TeacherLoginAccessController::Login(CancellationToken cancellation)
{
    Log::Info("===> Logging in teacher");
    auto user = co_await m_loginAccessController.Login(cancellation);
    if (m_profileManager.Count() > 0) {
        Log::Warning("Cleaning unwanted profiles before logging in");
        m_cleaner.RemoveAll();
    }
    m_teacherMode.SetActive(true);
    co_return user;
}

// Unlike the student's sign-out, this one synchronises all listed profiles and not just the
// current one, removes them even when forced, and waits for Quit after the user is signed out
// instead of starting it before.
Task<UserInfoPtr> TeacherLoginAccessController::Logout(CancellationToken cancellation, bool forceLogout)
{
    Log::Info("===> Logging out teacher");
    // What a profile played last must be on the disk before it is synchronised.
    m_dataStorageManager.PersistChanges();
    // Taken once, before anything is removed, so that the loop below covers the same profiles that
    // were synchronised.
    const auto profiles = m_profileManager.All();
    if (!forceLogout)
        co_await SynchronizeBeforeLogout(profiles, cancellation);
    co_await m_cleaner.TearDownSessions();
    // Has to come before the removal loop: with the synchronisers gone, Remove finds no profile
    // known to be synchronised and keeps the saves, including those whose last run ended well.
    if (forceLogout)
        m_cleaner.StopSynchronizers();
    for (const ProfilePtr& profile : profiles) {
        // Caught for each profile by itself: if the second of three fails, the third is still
        // removed and the teacher is still signed out.
        try {
            m_dataStorageManager.SetEnabled(profile->Id(), false);
            m_cleaner.Remove(profile);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    m_teacherMode.SetActive(false);
    auto user = co_await m_loginAccessController.Logout(cancellation, false);
    // Awaited, so a failure here reaches the caller, although the user is signed out by then.
    co_await m_userPlaySessionManager.Quit();
    co_return user;
}

// The runs are collected first and awaited together, so that one profile's failure does not keep
// the others from being sent. Nothing is removed here: a throw leaves the whole list in place. The
// parameters are taken by value because the coroutine's own copies last across its suspensions.
Task<> TeacherLoginAccessController::SynchronizeBeforeLogout(std::vector<ProfilePtr> profiles,
                                                             CancellationToken cancellation)
{
    std::vector<Task<ProfilePtr>> running;
    running.reserve(profiles.size());
    for (const ProfilePtr& profile : profiles)
        running.push_back(m_profileManager.Synchronize(profile, cancellation));
    const auto results = co_await AccountTaskExtensions::WhenAllOrException(std::move(running));
    // Judged in list order: with a success, a refused state and a network failure, the first two
    // pass and the third throws, whatever follows it.
    for (const auto& result : results) {
        if (result.IsSuccess())
            continue;
        if (result.Exception() && FindInChain<ProfileStateSynchronizationException>(result.Exception()))
            continue;
        // Given up by the caller: a cancellation, as the student's sign-out ends then. One that another request
        // caused is a failure of the synchronisation.
        if (IsCancellation(result.Exception()) && cancellation.IsCancellationRequested())
            std::rethrow_exception(result.Exception());
        throw LoginAccessException{"Some profile could not be synchronized", result.Exception()};
    }
}

// ---- LoginAccessControllerMultiplexer

LoginAccessControllerMultiplexer::LoginAccessControllerMultiplexer(
    Yarv::Persistence::IFullDataStorage& storage, const LoginAccessMode& loginAccessMode,
    IUserTypeManager& userTypeManager, IConnectionChecker& connectionChecker,
    StudentLoginAccessController& studentController, TeacherLoginAccessController& teacherController,
    LoginAccess::ILoginAccessController& fallbackController, IUserPlaySessionManager& userPlaySessionManager,
    ProfileListCleaner& cleaner)
    : m_storage(storage),
      m_loginAccessMode(loginAccessMode),
      m_userTypeManager(userTypeManager),
      m_connectionChecker(connectionChecker),
      m_studentController(studentController),
      m_teacherController(teacherController),
      m_fallbackController(fallbackController),
      m_userPlaySessionManager(userPlaySessionManager),
      m_cleaner(cleaner)
{}

// Asked afresh at each call, so a change of user type takes effect with the next one. The mode
// comes first: under a name such as "Offline" the stored user type has no say.
LoginAccess::ILoginAccessController& LoginAccessControllerMultiplexer::Select() const
{
    if (m_loginAccessMode.UsesPlainController())
        return m_fallbackController;
    switch (m_userTypeManager.GetUserType()) {
    case UserType::Student: return m_studentController;
    case UserType::Teacher:
    case UserType::Parent: return m_teacherController;
    }
    // Reached only by a user type that matches no case above.
    return m_fallbackController;
}

// The event is that of the controller selected at this moment; a listener subscribed through it
// does not move over when the user type changes.
const Event<const UserInfoPtr&>& LoginAccessControllerMultiplexer::OnCurrentUserChanged() const
{
    return Select().OnCurrentUserChanged();
}
UserInfoPtr LoginAccessControllerMultiplexer::CurrentUser() const
{
    return Select().CurrentUser();
}
bool LoginAccessControllerMultiplexer::LoggedIn() const
{
    return Select().LoggedIn();
}
bool LoginAccessControllerMultiplexer::LoggingIn() const
{
    return Select().LoggingIn();
}
bool LoginAccessControllerMultiplexer::SessionExpired() const
{
    return Select().SessionExpired();
}
Task<UserInfoPtr> LoginAccessControllerMultiplexer::RefreshSession(CancellationToken cancellation)
{
    return Select().RefreshSession(std::move(cancellation));
}
Task<UserInfoPtr> LoginAccessControllerMultiplexer::Logout(CancellationToken cancellation, bool forceLogout)
{
    return Select().Logout(std::move(cancellation), forceLogout);
}

// The ping comes before Select and the chosen controller's own steps, so without a connection
// neither teacher mode nor the profile list is touched.
Task<UserInfoPtr> LoginAccessControllerMultiplexer::Login(CancellationToken cancellation)
{
    if (!co_await m_connectionChecker.Ping(cancellation)) {
        // The network exception travels along as the cause, so that whoever searches the chain can
        // tell a lost connection from a refused sign-in.
        throw LoginAccessException{"Ping to " + m_connectionChecker.Endpoint() + " failed: No internet connection",
                                   std::make_exception_ptr(Backend::BackendNetworkException{"No internet connection"})};
    }
    co_return co_await Select().Login(cancellation);
}

// The user type is corrected first because the fit is judged against it. With Student left over in
// "Teacher" mode, a saved teacher's session would be turned down; after the change it fits and is
// loaded.
void LoginAccessControllerMultiplexer::LoadSession()
{
    // A pupil's type, left by a run in another mode, would pick the pupil's sign-in, which this mode never offers.
    if (m_loginAccessMode.ForTeachersOnly() && m_userTypeManager.GetUserType() == UserType::Student)
        m_userTypeManager.SetUserType(UserType::Teacher);
    if (!SavedSessionFitsUserType()) {
        Log::Warning("===> The saved session is another kind of user's than the one chosen: nobody is signed in");
        return;
    }
    LoginAccess::LoginAccessControllerExtensions::LoadSessionSafely(Select(), m_storage);
}

// Looks into the stored session without loading it. A missing key, a state without a user and
// unreadable text all count as fitting, so the answer is no only for a user who is plainly of the
// other kind.
bool LoginAccessControllerMultiplexer::SavedSessionFitsUserType() const
{
    if (!m_storage.HasKey(LoginAccess::LoginAccessController::SaveKey))
        return true;
    try {
        const auto state = LoginAccess::LoginAccessStateFromJson(
            Json::parse(m_storage.GetString(LoginAccess::LoginAccessController::SaveKey)));
        if (!state.userInfo)
            return true;
        // Only student against non-student is compared: a parent's session under type Teacher
        // gives false == false and fits, a student's under type Parent gives true == false and
        // does not.
        return IsStudent(state.userInfo) == (m_userTypeManager.GetUserType() == UserType::Student);
    } catch (const std::exception&) {
        // Unreadable: the load below deals with it.
        return true;
    }
}

// Calls the fallback controller directly instead of going through Select, so no synchronisation
// can hold it up, whatever the user type. The name is logged first, while there is still a user to
// name, and play ends before the profiles leave the list.
Task<UserInfoPtr> LoginAccessControllerMultiplexer::ForceLogout(UnsynchronizedSaves saves)
{
    Log::Info("===> Forcing logout for user " + Named(CurrentUser()));
    co_await m_cleaner.TearDownSessions();
    m_cleaner.RemoveAll(saves);
    auto user = co_await m_fallbackController.Logout({}, false);
    co_await m_userPlaySessionManager.Quit();
    co_return user;
}

namespace LoginAccess::LoginAccessControllerExtensions {

// The three kinds of exception caught here count as an unreadable session; others pass to the
// caller and leave the stored text alone. Deleting the key keeps the next load from failing on the
// same text.
void LoadSessionSafely(ILoginAccessController& controller, Yarv::Persistence::IFullDataStorage& storage)
{
    try {
        controller.LoadSession();
    } catch (const InvalidOperationException& error) {
        Log::Exception(InvalidOperationException{"LoginAccess.LoadSession Deserialization issue workaround",
                                                 std::current_exception()});
        storage.DeleteKey(LoginAccessController::SaveKey);
    } catch (const FormatException& error) {
        Log::Exception(InvalidOperationException{"LoginAccess.LoadSession Deserialization issue workaround",
                                                 std::current_exception()});
        storage.DeleteKey(LoginAccessController::SaveKey);
    } catch (const nlohmann::json::exception& error) {
        Log::Exception(InvalidOperationException{"LoginAccess.LoadSession Deserialization issue workaround",
                                                 std::current_exception()});
        storage.DeleteKey(LoginAccessController::SaveKey);
    }
}

} // namespace LoginAccess::LoginAccessControllerExtensions

} // namespace Account
