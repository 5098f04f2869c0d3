/*
 * Runs whole sign-ins and sign-outs on an account host whose servers are stubs, and checks what
 * becomes of the user, the profile list, the play session and the saves. Host builds the container
 * and swaps in a connection and a synchroniser factory that the test controls; the factory's
 * outcome says how a synchronisation ends. The usual course is to sign in, add a profile, sign out
 * and then see whether the profile's synchroniser was disposed, which stands for its save being
 * deleted. Storage lives outside the host, so a second host on it plays the part of a restart.
 */
#include "account/app/account_scenes.h"
#include "account/backend/backend_exceptions.h"
#include "account/session/backend_installer.h"
#include "account/session/login_access_multiplexer.h"
#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "tests/account/account_host.h"

#include <gmock/gmock.h>

namespace Account {
namespace {

using Backend::OAuth::AuthorizationToken;
using Brimlo::Profiles::Profile;
using Glimmerax::Platform::HeadlessSession;
using LoginAccess::LoginAccessController;
using LoginAccess::UserInfoPtr;
namespace Sync = Brimlo::Profiles::Synchronization;

/// Answers the ping as told.
class FixedConnection : public IConnectionChecker {
public:
    const std::string& Endpoint() const override { return endpoint; }
    Engine::Task<bool> Ping(Engine::CancellationToken) override { return Engine::CompletedTask(reachable); }

    std::string endpoint = "http://127.0.0.1:9/ping";
    bool reachable = true;
};

/// A profile's synchroniser on this device that remembers whether it was disposed, which deletes a save.
class RecordingSynchronizer : public Sync::ProfileSynchronizerStub {
public:
    using ProfileSynchronizerStub::ProfileSynchronizerStub;
    void Dispose() override
    {
        disposed = true;
        ProfileSynchronizerStub::Dispose();
    }
    bool disposed = false;
};

/// How the synchronisations of the next synchronisers end.
struct SynchronizationOutcome {
    // The state that a run returns when neither a failure is set nor a cancellation comes first.
    Brimlo::Synchronization::SynchronizationState reached = Brimlo::Synchronization::SynchronizationState::Synchronized;
    /// Thrown from the run instead, when set.
    std::function<std::exception_ptr(const Brimlo::Profiles::ProfilePtr&)> failure;
    /// The run waits for it, when set.
    std::optional<Engine::TaskSource<>> hold;
};

/// A synchroniser whose runs end as told, and that remembers whether it was disposed, which deletes a save.
class ScriptedSynchronizer : public Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
public:
    // Keeps a reference to the factory's outcome, not a copy: a change made there later still
    // reaches synchronisers that already exist, and the factory has to outlive them.
    ScriptedSynchronizer(Brimlo::Profiles::ProfilePtr profile, const SynchronizationOutcome& outcome)
        : SynchronizerBase(std::move(profile), {}), m_outcome(outcome)
    {}
    void Dispose() override
    {
        disposed = true;
        SynchronizerBase::Dispose();
    }
    bool disposed = false;

private:
    Engine::Task<Brimlo::Synchronization::SynchronizationState>
    SynchronizeState(Brimlo::Synchronization::SynchronizationState, int,
                     Engine::CancellationToken cancellation) override
    {
        // The wait does not watch the token. A cancelled run therefore stays here until the test
        // completes the hold, and notices the cancellation in the next step.
        if (m_outcome.hold)
            co_await m_outcome.hold->GetTask();
        // Comes before the scripted failure, so a cancelled run ends as cancelled even when a
        // failure is set.
        cancellation.ThrowIfCancellationRequested();
        if (m_outcome.failure)
            std::rethrow_exception(m_outcome.failure(Entity()));
        co_return m_outcome.reached;
    }

    const SynchronizationOutcome& m_outcome;
};

class RecordingSynchronizers : public Sync::IProfileSynchronizerFactory {
public:
    Sync::ProfileSynchronizerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        // Read at the moment of creation: a synchroniser made before the flag is set stays a
        // recording one.
        if (scripted)
            return std::make_shared<ScriptedSynchronizer>(profile, outcome);
        return std::make_shared<RecordingSynchronizer>(profile);
    }

    bool scripted = false;
    SynchronizationOutcome outcome;
};

/// The host's two scenes, empty, and the loader that goes to them.
void DefineHostScenes()
{
    for (const char* scene : {SceneNames::LoginAccess, SceneNames::MainMenu}) {
        // Tests that build several hosts in one session come through here more than once; scenes
        // and loader are set up the first time.
        if (!Engine::Scenes().IsDefined(scene))
            Engine::Scenes().Define({.name = scene});
    }
    if (!Engine::Application::Services().Has<Glimmerax::SceneContexts::ISceneContextLoader>())
        Glimmerax::SceneContexts::SceneContextLoader::Install(Engine::Application::Services());
}

/// One run of the account host over the stubs, in a login mode of the caller's choice, on a store that outlives it.
struct Host {
    /// Without a user type, the one that the store holds stays.
    Host(Yarv::Persistence::IFullDataStorage& storage, std::string mode, std::optional<UserType> userType,
         const std::string& userToken = "offline-student")
    {
        DefineHostScenes();
        // Bound by reference: the host does not own the store, and what it writes is there for the
        // next host.
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        // Offline here makes the installer choose its stubs; the mode the test asked for takes its
        // place below.
        installer.loginAccessMode = OfflineLoginMode;
        installer.oAuthManagerStubToken = AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        installer.Install(*container);
        // The stubs stand in for the servers whatever the mode, so that the student's and the teacher's steps run.
        container->Unbind<LoginAccessMode>();
        container->BindInstance(std::make_shared<LoginAccessMode>(LoginAccessMode{.name = std::move(mode)}));
        // The ping goes through the test's own object, so that a test can break the connection
        // after the host is built.
        container->Unbind<IConnectionChecker>();
        container->BindReference(connection).As<IConnectionChecker>();
        Testing::InstallAroundTheSession(*container, true);
        // One manager serves both types, so both old bindings have to go before the new one is
        // made.
        container->Unbind<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        container->Unbind<Sync::ProfileSynchronizerManager>();
        container
            ->Bind<Sync::ProfileSynchronizerManager>([this](Engine::Container&) {
                // The manager gets the factory that the test holds, which is how scripted and
                // outcome reach it.
                return std::make_shared<Sync::ProfileSynchronizerManager>(synchronizers);
            })
            .As<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        // After the last binding, so that what starts up here gets the replacements and not the
        // originals.
        container->Initialize();
        // Chosen after start-up, and so it prevails over a type that start-up took from the store.
        if (userType)
            container->Resolve<IUserTypeManager>().SetUserType(*userType);
    }
    // Disposed in the body, while the connection and the factory that the container refers to are
    // still alive.
    ~Host() { container->Dispose(); }

    LoginAccess::ILoginAccessController& Session() { return container->Resolve<LoginAccess::ILoginAccessController>(); }
    Sync::ISyncProfileManager& Profiles() { return container->Resolve<Sync::ISyncProfileManager>(); }
    Sync::ProfileSynchronizerManager& Synchronizers() { return container->Resolve<Sync::ProfileSynchronizerManager>(); }

    FixedConnection connection;
    std::shared_ptr<RecordingSynchronizers> synchronizers = std::make_shared<RecordingSynchronizers>();
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

/// A pupil or a teacher's computer online, whose profiles' synchronisations run as the test scripts them.
struct ScriptedOnline {
    explicit ScriptedOnline(UserType type)
        : host{storage, "Online", type, type == UserType::Student ? "offline-student" : "offline-teacher"}
    {
        // Set before a test makes its first profile, as the factory reads the flag when it creates
        // a synchroniser.
        host.synchronizers->scripted = true;
    }

    // The order matters twice: the host is built last, on the session and store before it, and
    // tests unpack the three by position.
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host;
};

TEST(UserType, IsTeacherUntilChosenAndIsKeptAcrossRuns)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager::RegisterStoredType();
    struct Told : IUserTypeObserver {
        void OnUserType(UserType type) override { types.push_back(type); }
        std::vector<UserType> types;
    } told;
    {
        UserTypeManager fresh{storage, {&told}};
        fresh.Initialize();
        EXPECT_EQ(fresh.GetUserType(), UserType::Teacher);
        // Initialising tells the observer twice, with the same type each time.
        EXPECT_EQ(told.types, (std::vector{UserType::Teacher, UserType::Teacher}));
        fresh.SetUserType(UserType::Teacher);
        // Choosing the type already in force writes nothing and tells nobody; the key is still
        // missing and the count still 2.
        EXPECT_FALSE(storage.HasKey(UserTypeManager::StorageKey));
        EXPECT_EQ(told.types.size(), 2U);
        fresh.SetUserType(UserType::Student);
    }
    // A second manager on the same store stands for the next run; it finds the Student written by
    // the first.
    UserTypeManager again{storage, {}};
    again.Initialize();
    EXPECT_EQ(again.GetUserType(), UserType::Student);
}

TEST(Logins, APingThatFailsStopsTheSignInWithNoConnection)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    for (const char* mode : {"Offline", "Online"}) {
        Host host{storage, mode, UserType::Student};
        host.connection.reachable = false;
        // Settle catches the exception as a value, so its type, message and cause can be looked
        // at.
        const auto outcome = session.Await(Engine::Settle(host.Session().Login({})));
        const auto* failure = Engine::ErrorAs<LoginAccess::LoginAccessException>(outcome.error);
        ASSERT_TRUE(failure) << mode;
        EXPECT_EQ(failure->Message(), "Ping to http://127.0.0.1:9/ping failed: No internet connection");
        // The cause says that the network failed, which tells this apart from a sign-in that the
        // server refused.
        EXPECT_TRUE(Engine::ErrorAs<Backend::BackendNetworkException>(failure->Inner()));
        EXPECT_FALSE(host.Session().LoggedIn());
    }
}

TEST(Logins, TeacherModeFollowsWhoSignsInAndOut)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Teacher, "offline-teacher"};
    auto& teacherMode = host.container->Resolve<TeacherMode>();
    ASSERT_TRUE(session.Await(host.Session().Login({})));
    EXPECT_TRUE(teacherMode.Active());
    session.Await(host.Session().Logout({}, false));
    EXPECT_FALSE(teacherMode.Active());
    EXPECT_TRUE(Engine::Scenes().Find(SceneNames::LoginAccess));
    EXPECT_FALSE(host.Session().LoggedIn());

    // In the offline mode the plain sign-in leaves it alone.
    Host offline{storage, "Offline", UserType::Teacher, "offline-teacher"};
    ASSERT_TRUE(session.Await(offline.Session().Login({})));
    EXPECT_FALSE(offline.container->Resolve<TeacherMode>().Active());
}

TEST(Logins, ClearingAtSignInKeepsTheSavesThatMayNotHaveReachedTheCloud)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Student};
    const auto synchronized = std::make_shared<Profile>("left-synchronized", "Ada");
    const auto unsynchronized = std::make_shared<Profile>("left-unsynchronized", "Noor");
    host.Profiles().Add(synchronized);
    host.Profiles().Add(unsynchronized);
    session.Await(host.Profiles().Synchronize(synchronized));
    // Get suffices as the synchronisation made this one; the other has never run and has to be
    // created. Holding both keeps them readable after the list is emptied.
    const auto synchronizedOne = host.Synchronizers().Get(*synchronized);
    const auto unsynchronizedOne = host.Synchronizers().GetOrCreate(unsynchronized);

    ASSERT_TRUE(session.Await(host.Session().Login({})));
    EXPECT_EQ(host.Profiles().Count(), 0);
    // Disposing a synchroniser deletes its save; stopping it keeps the save for the profile's return.
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordingSynchronizer>(synchronizedOne)->disposed);
    EXPECT_FALSE(std::dynamic_pointer_cast<RecordingSynchronizer>(unsynchronizedOne)->disposed);
}

TEST(Logins, AStudentSignsOutWithNoCurrentProfileAndTheSavedSessionOfAnotherKindCountsAsNone)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    {
        Host host{storage, "Online", UserType::Student};
        ASSERT_TRUE(session.Await(host.Session().Login({})));
        // The precondition: nothing selected a profile, so the sign-out below has none to
        // synchronise.
        ASSERT_FALSE(host.Profiles().Current());
        EXPECT_TRUE(session.Await(host.Session().Logout({}, false)));
        ASSERT_TRUE(session.Await(host.Session().Login({})));
        // Somebody then picks the teacher's type, and does not finish the teacher's sign-in.
        host.container->Resolve<IUserTypeManager>().SetUserType(UserType::Teacher);
    }
    // Same store, new run. The saved session is a student's while the type is now Teacher, so it
    // is passed over but left in the store.
    Host restarted{storage, "Online", UserType::Teacher};
    EXPECT_FALSE(restarted.Session().LoggedIn());
    EXPECT_TRUE(storage.HasKey(LoginAccessController::SaveKey));
}

TEST(Logins, TheModeForGrownUpsTakesAPupilsTypeLeftByAnotherModeForAGrownUpsAndItsSessionForNone)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    {
        Host pupil{storage, "Online", UserType::Student};
        ASSERT_TRUE(session.Await(pupil.Session().Login({})));
    }
    // No type is given, so the store's Student would stay if the mode did not overrule it.
    Host grownUp{storage, "Teacher", std::nullopt, "offline-teacher"};
    EXPECT_EQ(grownUp.container->Resolve<IUserTypeManager>().GetUserType(), UserType::Teacher);
    EXPECT_FALSE(grownUp.Session().LoggedIn());
    ASSERT_TRUE(session.Await(grownUp.Session().Login({})));
    EXPECT_TRUE(grownUp.container->Resolve<TeacherMode>().Active());
}

using enum Brimlo::Synchronization::SynchronizationState;

/// The cloud refused the profile's state, told some way down the chain of causes.
std::exception_ptr RefusedDeepDown(const Brimlo::Profiles::ProfilePtr& profile)
{
    // Two wrappers lie around the exception that counts. Code that looked at the outermost one or
    // its direct cause would take this for an ordinary failure.
    return std::make_exception_ptr(Brimlo::Synchronization::SynchronizationException{
        Faulted, std::make_exception_ptr(Brimlo::Synchronization::SynchronizationException{
                     Faulted, std::make_exception_ptr(Sync::ProfileStateSynchronizationException{
                                  profile, "The game plays a newer state"})})});
}

std::exception_ptr Unreachable(const Brimlo::Profiles::ProfilePtr&)
{
    // A timeout says nothing about the profile's state, so sign-outs treat it as a failure and
    // stop.
    return std::make_exception_ptr(Brimlo::Synchronization::SynchronizationException{
        Faulted, std::make_exception_ptr(Engine::TimeoutException{"late"})});
}

TEST(Logins, AStudentsSignOutDeletesTheSaveOnlyAfterASynchronisationThatEndedWell)
{
    // A save may go when the run reached Synchronized. With NonSynchronized or a refused state the
    // student leaves but the save stays; when the cloud is out of reach the sign-out itself fails
    // and the profile stays as well.
    const struct {
        const char* what;
        SynchronizationOutcome outcome;
        bool signedOut;
        bool saveDeleted;
    } cases[] = {
        {"synchronised", {.reached = Synchronized}, true, true},
        {"ended without reaching the cloud", {.reached = NonSynchronized}, true, false},
        {"refused deep in the chain", {.failure = RefusedDeepDown}, true, false},
        {"out of reach", {.failure = Unreachable}, false, false},
    };
    for (const auto& c : cases) {
        // A new session, store and host for each case, so no profile or saved session carries
        // over.
        HeadlessSession session;
        Yarv::Persistence::MemoryDataStorage storage;
        Host host{storage, "Online", UserType::Student};
        host.synchronizers->scripted = true;
        host.synchronizers->outcome = c.outcome;
        ASSERT_TRUE(session.Await(host.Session().Login({}))) << c.what;
        const auto profile = std::make_shared<Profile>("offline-student-sam", "Sam");
        Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(host.Profiles(), profile);
        // Fetched before the sign-out, since the profile leaves the list and its synchroniser may
        // be disposed on the way.
        const auto synchronizer =
            std::dynamic_pointer_cast<ScriptedSynchronizer>(host.Synchronizers().GetOrCreate(profile));
        auto& sessions = host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
        sessions.GetOrCreate(profile)->Setup();
        const auto playing = sessions.GetCurrent()->PlaySession();

        const auto outcome = session.Await(Engine::Settle(host.Session().Logout({}, false)));
        EXPECT_EQ(!outcome.error, c.signedOut) << c.what << ": " << Engine::MessageOf(outcome.error);
        EXPECT_EQ(host.Session().LoggedIn(), !c.signedOut) << c.what;
        EXPECT_EQ(host.Profiles().Count(), c.signedOut ? 0 : 1) << c.what;
        EXPECT_EQ(synchronizer->disposed, c.saveDeleted) << c.what;
        // Only a student who has gone stops playing.
        EXPECT_EQ(playing->IsPlaying(), !c.signedOut) << c.what;
        if (!c.signedOut)
            EXPECT_THAT(Engine::MessageOf(outcome.error), testing::HasSubstr("Impossible to synchronize")) << c.what;
    }
}

TEST(Logins, ATeachersSignOutGoesOnPastRefusedStatesAndStopsAtAnyOtherFailure)
{
    const struct {
        SynchronizationOutcome outcome;
        bool signedOut;
    } cases[] = {{{.failure = RefusedDeepDown}, true}, {{.failure = Unreachable}, false}};
    for (const auto& c : cases) {
        HeadlessSession session;
        Yarv::Persistence::MemoryDataStorage storage;
        Host host{storage, "Online", UserType::Teacher, "offline-teacher"};
        host.synchronizers->scripted = true;
        host.synchronizers->outcome = c.outcome;
        ASSERT_TRUE(session.Await(host.Session().Login({})));
        // Two profiles, so that going on past the first refused one shows in the count: 0 left if
        // all went, 2 if the sign-out stopped.
        for (const char* id : {"sam", "ines"})
            host.Profiles().Add(std::make_shared<Profile>(id, id));
        // What was played last is written before anything can fail.
        auto& stores = host.container->Resolve<Glimmerax::AccountServices::Storage::DataStorageManager>();
        // Marks the store as having unwritten changes. The flag is expected clear in both cases,
        // the failing one included, which shows that the writing comes first.
        stores.SetDirty(storage.ToString(), true);

        const auto outcome = session.Await(Engine::Settle(host.Session().Logout({}, false)));
        EXPECT_FALSE(stores.IsDirty(storage.ToString()));
        EXPECT_EQ(!outcome.error, c.signedOut) << Engine::MessageOf(outcome.error);
        EXPECT_EQ(host.Profiles().Count(), c.signedOut ? 0 : 2);
        EXPECT_EQ(host.Session().LoggedIn(), !c.signedOut);
        if (!c.signedOut)
            EXPECT_EQ(Engine::MessageOf(outcome.error), "Some profile could not be synchronized");
    }
}

TEST(Logins, ASignOutGivenUpDuringItsSynchronisationEndsAsACancellationAndKeepsTheProfile)
{
    const struct {
        const char* what;
        UserType type;
        /// Another request on the profile cancels the sign-out's run instead of the caller.
        bool overtaken;
    } cases[] = {
        {"a pupil's", UserType::Student, false},
        {"a teacher's", UserType::Teacher, false},
        {"a teacher's, overtaken", UserType::Teacher, true},
    };
    for (const auto& c : cases) {
        ScriptedOnline online{c.type};
        auto& [session, storage, host] = online;
        ASSERT_TRUE(session.Await(host.Session().Login({}))) << c.what;
        const auto profile = std::make_shared<Profile>("offline-student-sam", "Sam");
        Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(host.Profiles(), profile);

        // In place before the sign-out starts, so that its run stops at the wait.
        host.synchronizers->outcome.hold.emplace();
        const Engine::CancellationTokenSource giveUp;
        const auto logout = Engine::Settle(host.Session().Logout(giveUp.Token(), false));
        // Two frames take the sign-out as far as the held run, so that what follows hits it in the
        // middle.
        session.StepFrames(2);
        // Kept outside the branch so that the second request lives until the sign-out has ended.
        std::optional<Engine::Task<Brimlo::Profiles::ProfilePtr>> overtaking;
        if (c.overtaken)
            overtaking = host.Profiles().Synchronize(profile);
        else
            giveUp.Cancel();
        // Has to follow the cancelling or the overtaking, as the run looks at its token as soon as
        // it is released.
        host.synchronizers->outcome.hold->SetResult();
        const auto outcome = session.Await(logout);

        // The caller's own cancellation ends as one. An overtaken run was cancelled by somebody
        // else, so the sign-out reports a failure instead.
        EXPECT_EQ(outcome.Canceled(), !c.overtaken) << c.what << ": " << Engine::Describe(outcome.error);
        if (c.overtaken)
            EXPECT_EQ(Engine::MessageOf(outcome.error), "Some profile could not be synchronized");
        EXPECT_TRUE(host.Session().LoggedIn()) << c.what;
        EXPECT_EQ(host.Profiles().Count(), 1) << c.what;
        // Neither ending may delete the save, as nothing proves that the run reached the cloud.
        EXPECT_FALSE(std::dynamic_pointer_cast<ScriptedSynchronizer>(host.Synchronizers().Get(*profile))->disposed)
            << c.what;
    }
}

TEST(Logins, AProfileWhoseLastRunIsNoProofOfItsSaveKeepsTheSaveWhenTheListIsCleared)
{
    const struct {
        const char* what;
        UserType type;
        /// Signed out as when the refresh is refused, and then signed in again; else signed out by the wrong-user
        /// button while a run goes on.
        bool refusedRefresh;
    } cases[] = {
        {"a pupil signed out with nothing sent, then signed in again", UserType::Student, true},
        {"a teacher signed out with nothing sent, then signed in again", UserType::Teacher, true},
        {"a run still going", UserType::Student, false},
    };
    for (const auto& c : cases) {
        ScriptedOnline online{c.type};
        auto& [session, storage, host] = online;
        const bool student = c.type == UserType::Student;
        const auto user = session.Await(host.Session().Login({}));
        ASSERT_TRUE(user) << c.what;
        // A pupil's profile carries the id of the user; the teacher's here has one of its own.
        const auto profile = std::make_shared<Profile>(student ? user->Id() : "sam", "Sam");
        Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(host.Profiles(), profile);
        // Ends with Synchronized, so the state alone would suggest that the save can go. The rest
        // of the case makes that untrue.
        session.Await(host.Profiles().Synchronize(profile));
        const auto synchronizer = std::dynamic_pointer_cast<ScriptedSynchronizer>(host.Synchronizers().Get(*profile));
        ASSERT_EQ(synchronizer->State(), Synchronized) << c.what;
        auto& sessions = host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
        sessions.GetOrCreate(profile)->Setup();

        if (c.refusedRefresh) {
            // The play saves on after the last run, up to its end. A pupil's profile stays in the list meanwhile.
            session.Await(host.Session().Logout({}, true));
            // A forced sign-out empties a teacher's list at once but leaves the pupil's profile,
            // which the next sign-in then clears.
            EXPECT_EQ(host.Profiles().Count(), student ? 1 : 0) << c.what;
            EXPECT_FALSE(synchronizer->disposed) << c.what;
            ASSERT_TRUE(session.Await(host.Session().Login({}))) << c.what;
        } else {
            host.synchronizers->outcome.hold.emplace();
            const auto running = host.Profiles().Synchronize(profile);
            // The run must be going, or the forced sign-out would meet the plain synchronised
            // state.
            ASSERT_TRUE(synchronizer->IsSynchronizing()) << c.what;
            // Does not wait for the held run: it finishes while the hold is still closed.
            session.Await(host.container->Resolve<ILoginAccessForceLogoutController>().ForceLogout());
            host.synchronizers->outcome.hold->SetResult();
            // Lets the released run come to its end before the save is checked.
            session.StepFrames(2);
        }
        EXPECT_EQ(host.Profiles().Count(), 0) << c.what;
        EXPECT_FALSE(synchronizer->disposed) << c.what;
    }
}

TEST(Logins, AStudentsPlayNeedsACurrentProfile)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Student};
    // Neither a sign-in nor a profile came first; for a student the start is refused with an
    // exception instead of playing for nobody.
    const auto started = session.Await(Engine::Settle(host.container->Resolve<IUserPlaySessionManager>().Start()));
    EXPECT_TRUE(Engine::ErrorAs<Engine::InvalidOperationException>(started.error));
}

TEST(Logins, AForcedSignOutEndsThePlayAndEmptiesTheList)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Student};
    ASSERT_TRUE(session.Await(host.Session().Login({})));
    const auto profile = std::make_shared<Profile>("noor", "Noor");
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(host.Profiles(), profile);
    auto& sessions = host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    sessions.GetOrCreate(profile)->Setup();
    const auto playing = sessions.GetCurrent()->PlaySession();
    ASSERT_TRUE(playing->IsPlaying());

    auto& force = host.container->Resolve<ILoginAccessForceLogoutController>();
    // Goes through its own controller and not the session's Logout, yet leaves the session signed
    // out too.
    session.Await(force.ForceLogout());
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_EQ(host.Profiles().Count(), 0);
    EXPECT_FALSE(host.Session().LoggedIn());
}

} // namespace
} // namespace Account
