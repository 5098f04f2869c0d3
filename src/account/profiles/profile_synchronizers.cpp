/*
 * Keeps a profile in step with two remote places: blobs in its cloud storage, for metadata and
 * saved game, and the student's record at the user backend. The cloud classes mostly feed paths
 * and storage to their base classes, while the backend synchroniser runs its own exchange, in
 * which local edits are pushed until none is left and only then is the remote record pulled. Edits
 * are noted by a subscription to the profile, and the flag and counter it sets steer both halves
 * of the exchange. The manager at the end decides for each profile whether it gets a synchroniser
 * that goes online at all.
 */
#include "account/profiles/profile_synchronizers.h"

#include "account/profiles/profile_settings.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/platform/build_env.h"

#include <algorithm>

namespace Account::Profiles {

using Backend::GroupInfo;
using Backend::UserStudentInfo;
using Engine::CancellationToken;
using Engine::Task;
using Sync::SynchronizationState;
using enum Sync::SynchronizationState;

namespace {

constexpr const char* BundleIdKey = "BUILD_BUNDLE_ID";

/// A failure of the user backend, or of a request that nobody signed in could sign. The latter is sent nowhere and
/// is a refusal all the same: a profile left on the device after its user signed out waits, faulted, for the next
/// sign-in, as it does after a refusal of the backend.
bool IsUserBackendFailure(const std::exception_ptr& error)
{
    return Engine::ErrorAs<Backend::BackendExceptionBase>(error) != nullptr ||
           Engine::ErrorAs<Glimmerax::CannotAuthenticateException>(error) != nullptr;
}

bool ListsStudent(const GroupInfo& group, const std::string& id)
{
    return std::ranges::any_of(group.Profiles(), [&](const UserStudentInfo& student) { return student.id == id; });
}

} // namespace

std::string
ApplicationBundleIdentifierCloudResourcePathProvider::GetRemoteResourcePath(const IProfile& /*profile*/,
                                                                            const std::string& resource) const
{
    // A bundle id "com.example.app" and the resource "metadata" give "com.example.app/metadata".
    // Without a bundle id the path is "/metadata".
    return Glimmerax::BuildEnv::Instance().GetPref(BundleIdKey).value_or("") + "/" + resource;
}

ProfileMetadataCloudSynchronizer::ProfileMetadataCloudSynchronizer(
    IProfileManager& profileManager, const IProfileCloudResourcePathProvider& pathProvider, const ProfilePtr& profile,
    const ProfileCloudFactory& cloudFactory, Sync::Triggers triggers, const Settings& settings)
    : ProfileSync::ProfileMetadataCloudSynchronizer(profile, pathProvider.GetRemoteResourcePath(*profile, "metadata"),
                                                    cloudFactory(profile), std::move(triggers), settings),
      m_profileManager(profileManager)
{}

Task<> ProfileMetadataCloudSynchronizer::SetLocal(Sync::CommitPtr commit, CancellationToken cancellation)
{
    // The base class has to finish taking the commit first: if it throws, no update is scheduled.
    // The update itself is not awaited, so this task completes without waiting for the next frame.
    co_await ProfileSync::ProfileMetadataCloudSynchronizer::SetLocal(std::move(commit), std::move(cancellation));
    UpdateInNextFrame();
}

Task<> ProfileMetadataCloudSynchronizer::UpdateInNextFrame()
{
    co_await Engine::NextFrame();
    // Checked after the wait and not before it, because the profile may have been removed from the
    // manager in the meantime.
    if (ProfileExtensions::ContainsProfile(m_profileManager, Entity()->Id()))
        m_profileManager.Update(Entity());
}

// The comma in the third base argument is the comma operator: the session is fetched or made first
// and its result dropped, then the state manager is created. Passing the two as separate arguments
// would lose that guaranteed order.
ProfileStateCloudSynchronizer::ProfileStateCloudSynchronizer(
    const IProfileCloudResourcePathProvider& pathProvider, const ProfilePtr& profile,
    Brimlo::Profiles::Session::IProfileSessionManager& sessions,
    ProfileSync::IProfileStateManagerFactory& stateManagers, const ProfileCloudFactory& cloudFactory,
    Sync::Triggers triggers, const Settings& settings)
    : ProfileSync::ProfileStateCloudSynchronizer(profile, pathProvider.GetRemoteResourcePath(*profile, "state"),
                                                 (sessions.GetOrCreate(profile), stateManagers.Create(profile)),
                                                 cloudFactory(profile), std::move(triggers), settings)
{}

ProfileUserBackendSynchronizer::ProfileUserBackendSynchronizer(
    const ProfilePtr& profile, IProfileManager& profileManager,
    LoginAccess::ILoginAccessController& loginAccessController, IUserTypeManager& userTypeManager,
    Backend::IStudentService& studentService, Backend::IGroupService& groupService, Sync::Triggers triggers)
    : SynchronizerBase(profile, std::move(triggers)),
      m_profileManager(profileManager),
      m_loginAccessController(loginAccessController),
      m_userTypeManager(userTypeManager),
      m_studentService(studentService),
      m_groupService(groupService),
      m_updates(profile->OnInternalUpdate().Subscribe([this](IProfile&) {
          // The flag says that a push is due and the counter tells one edit from the next. They
          // have to change together, since `SynchronizeState` clears the flag only when the
          // counter stood still.
          m_needsPush = true;
          ++m_edits;
      }))
{}

ProfileUserBackendSynchronizer::~ProfileUserBackendSynchronizer()
{
    // A destructor's body runs before the members are destroyed, so the tasks are ended while the
    // fields they use still exist.
    EndTasks();
}

void ProfileUserBackendSynchronizer::Stop()
{
    // From here on edits are no longer noted, as the callback that sets the flag is gone.
    m_updates.Dispose();
    SynchronizerBase::Stop();
}

Task<SynchronizationState> ProfileUserBackendSynchronizer::SynchronizeState(SynchronizationState fromState,
                                                                            int requestId,
                                                                            CancellationToken cancellation)
{
    // A retry runs as if from the state that `OriginOf` gives, and a new failure is reported with
    // that state. It must not be `Faulted` itself, or this call would repeat without end.
    if (fromState == Faulted)
        co_return co_await SynchronizeState(OriginOf(Faulted), requestId, cancellation);

    // The synchroniser and the token are parameters and not captures, because a coroutine keeps
    // its parameters in its own frame, while captures stay in the lambda object.
    const auto exchange = [](ProfileUserBackendSynchronizer& self, CancellationToken token) -> Task<> {
        // An edit is done with only once the backend has it: a failed push must not let the pull undo it, and an edit
        // made while a push runs is sent after it.
        while (self.m_needsPush) {
            // If the counter is 3 when the push starts and an edit makes it 4 meanwhile, the
            // numbers differ, the flag stays set and the loop pushes again. When the next push
            // starts and ends at 4, the flag is cleared. If `Push` throws, the flag is still set
            // for the next run.
            const auto edit = self.m_edits;
            co_await self.Push(token);
            if (self.m_edits == edit)
                self.m_needsPush = false;
        }
        co_await self.Pull(token);
    };
    // Backend failures are wrapped in the exception that `ProfileSettingsPatcher` takes as
    // "synchronised later". A cancellation or any other error passes through unwrapped, so that it
    // is not mistaken for a refusal of the backend.
    const auto outcome = co_await Engine::Settle(exchange(*this, cancellation));
    if (outcome.error && IsUserBackendFailure(outcome.error) && !outcome.Canceled())
        throw ProfileSync::ProfileSynchronizationException{
            Entity(), std::make_exception_ptr(Sync::SynchronizationException{fromState, outcome.error})};
    outcome.RethrowIfFailed();
    co_return Synchronized;
}

Task<> ProfileUserBackendSynchronizer::Push(CancellationToken cancellation)
{
    // The nickname is read at each call, so a repeated push sends the newest one.
    co_await m_studentService.UpdateStudent(UserStudentInfo{Profile().Id(), Profile().Nickname()}, cancellation);
}

Task<> ProfileUserBackendSynchronizer::Pull(CancellationToken cancellation)
{
    // Remembered before the first wait, to tell at the end whether the name has changed.
    const std::string nickname = Profile().Nickname();
    // Once true it stays true, even after the manager has dropped the profile.
    m_added = m_added || ProfileExtensions::ContainsProfile(m_profileManager, Profile().Id());
    const bool isStudent = m_userTypeManager.GetUserType() == UserType::Student;

    // Both requests are made before either is awaited, so the second does not wait for the first
    // answer. A student needs only the classes, since the name comes from the signed-in user.
    auto groupsRequest = m_groupService.GetGroupsInfo(cancellation);
    std::optional<Task<std::shared_ptr<UserStudentInfo>>> studentRequest;
    if (!isStudent)
        studentRequest = m_studentService.GetStudent(Profile().Id(), cancellation);
    // A failure of this request is held back until the student request has been awaited as well,
    // so that one is not abandoned halfway. If both fail, the student request's error is the one
    // thrown.
    const auto groups = co_await Engine::Settle(std::move(groupsRequest));
    std::shared_ptr<UserStudentInfo> student;
    if (studentRequest)
        student = co_await *studentRequest;
    groups.RethrowIfFailed();
    if (isStudent) {
        // Asked after the waits, since the user may have signed out while the backend answered.
        const auto user = m_loginAccessController.CurrentUser();
        if (!user)
            throw Backend::BackendException{Backend::HttpStatusCode::Unauthorized, "Nobody is signed in"};
        student = std::make_shared<UserStudentInfo>(user->Id(), user->UserName());
    }
    // The last check before the profile is touched: a pull that fails up to here leaves its
    // classes and name as they were.
    if (!student)
        throw Backend::BackendException{Backend::HttpStatusCode::NotFound, "The backend gave no student record"};

    // An answer without a list counts as no classes, and the profile's list is then emptied.
    std::vector<GroupInfo> classes = groups.value->value_or(std::vector<GroupInfo>{});
    // For anyone but a student the answer can hold classes of other students. Of three classes of
    // which only the second lists this profile, one is kept.
    if (!isStudent)
        std::erase_if(classes, [&](const GroupInfo& group) { return !ListsStudent(group, Profile().Id()); });
    // Replaces the whole list, so classes that the backend no longer gives disappear.
    ProfileExtensions::SetGroups(Profile(), std::move(classes));
    // An edit made while the backend answered is newer than its name.
    if (!m_needsPush)
        Profile().SetNickname(student->UserName());

    // Changed classes alone do not lead to an `Update` of the manager; only a name that differs
    // from the remembered one goes further.
    if (Profile().Nickname() == nickname)
        co_return;
    if (ProfileExtensions::ContainsProfile(m_profileManager, Profile().Id())) {
        m_added = true;
        m_profileManager.Update(Entity());
    } else if (m_added) {
        Engine::Log::Exception(
            Engine::InvalidOperationException{"BugFix: synchronizing not contained " + Profile().ToString()});
    } else {
        // An import or a sign-in synchronises the profile before it adds it: the add stores the name taken here, and
        // a failed add drops the profile with it.
        Engine::Log::Info("Profile " + Profile().Id() + " takes the backend's name before it is added");
    }
}

ProfileSynchronizerPtr ProfileSynchronizerManager::Create(const ProfilePtr& profile)
{
    if (Contains(*profile))
        throw Brimlo::Profiles::ProfileException{profile.get(), "{0} synchronizer already created"};
    // The choice is made once. A class added or removed later does not exchange the synchroniser.
    auto synchronizer =
        ProfileExtensions::IsOnline(*profile) ? m_factory->Create(profile) : m_factoryStub.Create(profile);
    // Kept before it is initialised, so that whatever `Initialize` sets off finds it in the
    // manager already.
    Keep(synchronizer);
    synchronizer->Initialize();
    return synchronizer;
}

Task<ProfilePtr> ProfileUserService::Create(std::string /*nickname*/, CancellationToken /*cancellation*/)
{
    // Without a `co_await` or `co_return` this is a plain function, so the exception leaves the
    // call itself and not a task.
    throw Engine::NotImplementedException{"Students are made at the user backend"};
}

Task<ProfilePtr> ProfileUserService::Delete(ProfilePtr /*profile*/, CancellationToken /*cancellation*/)
{
    throw Engine::NotImplementedException{"Students are removed at the user backend"};
}

Task<ProfilePtr> ProfileUserService::Update(ProfilePtr profile, CancellationToken cancellation)
{
    // Sends the same request as the synchroniser's `Push`, but leaves that one's edit flag alone.
    // The caller gets back the pointer it passed in, not a fresh record.
    co_await m_studentService.UpdateStudent(UserStudentInfo{profile->Id(), profile->Nickname()}, cancellation);
    co_return profile;
}

Task<ProfilePtr> ProfileUserService::Get(std::string /*id*/, CancellationToken /*cancellation*/)
{
    throw Engine::NotImplementedException{"The user backend gives no single profile"};
    // This statement makes the function a coroutine, so unlike in `Create`, `Delete` and
    // `GetProfiles` the exception is met by whoever awaits the task.
    co_return nullptr;
}

Task<std::vector<ProfilePtr>> ProfileUserService::GetProfiles(CancellationToken /*cancellation*/)
{
    throw Engine::NotImplementedException{"The user backend gives no list of profiles"};
}

} // namespace Account::Profiles
