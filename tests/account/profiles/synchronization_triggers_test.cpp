/*
 * Checks what sets off a profile synchronisation (a return from sleep, a commit during play, a
 * scene load) and what becomes of the play session when a newer state turns up. The fixture tests
 * join two devices through one network and storage stub: the phone puts a newer state in the cloud
 * and the tablet, while playing, runs into a conflict. Other tests use hosts made by the
 * installer, or the handler of unobserved task failures. Time passes through the headless session,
 * so a test raises an event, lets seconds run and then reads state, session and log.
 */
#include "account/profiles/synchronization_triggers.h"
#include "engine/application.h"
#include "platform/headless/headless_session.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "profiles/model/profile_manager.h"
#include "tests/account/profiles/online_host.h"
#include "tests/account/profiles/play_state.h"

#include <gmock/gmock.h>

namespace Account::Profiles {
namespace {

using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Profiles::Session::ProfileSessionManagerStub;
using Sync::SynchronizationState;
using Testing::PlayState;
using namespace std::chrono_literals;

/// Hands the app's return from sleep to the handlers that are added.
struct AppEvents : IApplicationEventManager {
    // Keeps a bare pointer, so a handler must be removed before it is destroyed. One added twice
    // is called twice, and a single Remove takes out both entries.
    void Add(IApplicationResumeHandler& handler) override { handlers.push_back(&handler); }
    void Remove(IApplicationResumeHandler& handler) override { std::erase(handlers, &handler); }
    void Resume(double seconds) const
    {
        // Walks a copy, because a handler may add or remove handlers while it is called, which
        // would invalidate iterators into the member.
        for (auto* handler : std::vector{handlers})
            handler->OnApplicationResume(TimeSpan{seconds});
    }
    std::vector<IApplicationResumeHandler*> handlers;
};

/// Counts its runs, each of which takes a second.
struct CountingSynchronizer : Sync::SynchronizerBase<Brimlo::Profiles::IProfile> {
    using SynchronizerBase::SynchronizerBase;
    Engine::Task<SynchronizationState> SynchronizeState(SynchronizationState, int, Engine::CancellationToken) override
    {
        // Counted before the delay, so a run shows in the total as soon as it has begun.
        ++runs;
        co_await Engine::Delay(1);
        co_return SynchronizationState::Synchronized;
    }
    int runs = 0;
};

/// One student on two devices, whose saves meet in one cloud; the tablet has the triggers under test.
struct Devices : testing::Test {
    using Synchronizer = Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer;

    // Only the phone is initialised here. Tests that need the tablet's triggers initialise its
    // synchroniser themselves; the scene tests call it without that.
    Devices()
    {
        profiles.Add(profile);
        phone.synchronizer.Initialize();
    }

    struct Device {
        // Both devices take the fixture's profile, network and storage, so what one uploads the
        // other finds. The state is declared before the synchroniser because the latter's
        // construction uses it.
        Device(Devices& devices, Sync::Triggers triggers, Brimlo::Profiles::Session::IProfileSessionManager* sessions)
            : state(std::make_shared<PlayState>(devices.profile, sessions)),
              synchronizer(devices.profile, "org.glimmerax.algebra/state", state,
                           std::make_shared<Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh>(
                               "lio", devices.network, devices.storage),
                           std::move(triggers), {})
        {}
        SynchronizationState Synchronize(Glimmerax::Platform::HeadlessSession& session)
        {
            return session.Await(Sync::SynchronizerExtensions::Synchronize(synchronizer));
        }

        std::shared_ptr<PlayState> state;
        Synchronizer synchronizer;
    };

    /// The phone has won a level more since the tablet, which plays, last synchronised: the tablet holds a conflict.
    void NewerStateWhileTheTabletPlays()
    {
        // Both devices synchronise at level 3 before the phone moves on to 4, so the cloud ends up
        // with a version newer than the tablet's.
        tablet.state->Play(3, 60s);
        tablet.Synchronize(session);
        phone.Synchronize(session);
        session.RunFor(2);
        phone.state->Play(4);
        phone.Synchronize(session);
        // The session has to play before the tablet synchronises again: it is during play that the
        // game refuses the newer state, which gives Faulted and leaves the tablet at level 3.
        session.Await(sessions.Start(profile));
        ASSERT_EQ(tablet.Synchronize(session), SynchronizationState::Faulted);
        ASSERT_TRUE(HoldsStateConflict(tablet.synchronizer));
    }
    bool Playing() const { return sessions.IsPlaying(*profile); }

    // The order of these members matters. The triggers refer to the app events and the sessions,
    // and the devices use the network, storage, profile and triggers, so each must be built before
    // its users and outlive them.
    Glimmerax::Platform::HeadlessSession session;
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> network =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(0.05f);
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> storage =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>("lio", "Lio");
    ProfileManager profiles{20};
    ProfileSessionManagerStub sessions{profiles};
    AppEvents appEvents;
    std::shared_ptr<ProfileSyncStorageOnResume> onResume =
        std::make_shared<ProfileSyncStorageOnResume>(appEvents, nullptr, sessions);
    std::shared_ptr<ProfileSyncStorageOnStateChanged> onCommit =
        std::make_shared<ProfileSyncStorageOnStateChanged>(sessions);
    Device tablet{*this, {onResume, onCommit}, &sessions};
    // Without triggers the phone synchronises only when a test asks it to, which keeps the moment
    // of its upload under the test's control.
    Device phone{*this, {}, nullptr};
};

TEST(SynchronizeOnResume, SynchronisesOnlyAfterMoreThanItsThresholdAndNotWhileASynchronisationRuns)
{
    Glimmerax::Platform::HeadlessSession session;
    AppEvents appEvents;
    const auto trigger = std::make_shared<SynchronizeOnResumeTrigger>(appEvents);
    CountingSynchronizer synchronizer{std::make_shared<Profile>("lio", "Lio"), {trigger}};
    synchronizer.Initialize();

    // The threshold itself does not count: 120 seconds start nothing, 121 do.
    appEvents.Resume(120);
    session.RunFor(2);
    EXPECT_EQ(synchronizer.runs, 0);
    appEvents.Resume(121);
    // Arrives while the run started by the first resume still waits out its second, so the total
    // is one and not two.
    appEvents.Resume(121);
    session.RunFor(2);
    EXPECT_EQ(synchronizer.runs, 1);

    synchronizer.Stop();
    // Stopping has to take the trigger's handler out again; one left in the list would be called
    // by the next Resume.
    EXPECT_TRUE(appEvents.handlers.empty());
}

TEST_F(Devices, ACommitDuringPlaySynchronisesAndOneWhilePausedDoesNot)
{
    tablet.synchronizer.Initialize();
    tablet.state->Play(1);
    session.RunFor(3);
    EXPECT_EQ(storage->All().size(), 0u) << "not playing";

    session.Await(sessions.Start(profile));
    tablet.state->Play(2);
    session.RunFor(3);
    ASSERT_EQ(storage->All().size(), 1u);
    EXPECT_EQ(storage->All().front()->data, "levels 2");

    // A paused session still exists, so the trigger must ask whether the profile plays and not
    // just whether it has a session. Level 3 stays on the tablet and the cloud keeps level 2.
    sessions.GetOrCreate(profile)->PlaySession()->Pause();
    tablet.state->Play(3);
    session.RunFor(3);
    EXPECT_EQ(storage->All().front()->data, "levels 2");
}

TEST_F(Devices, AResumeTakesTheNewerStateThatTheGameRefusedAndReloadsTheSession)
{
    tablet.synchronizer.Initialize();
    NewerStateWhileTheTabletPlays();
    // Fetched before the resume, so that the comparison at the end can tell a reload from the old
    // session playing on.
    const auto playedBefore = sessions.GetOrCreate(profile)->PlaySession();

    appEvents.Resume(5);
    session.RunFor(3);
    EXPECT_EQ(tablet.state->Saved(), "levels 3") << "five seconds are not enough";

    // One second above the threshold is enough: the tablet takes level 4 from the cloud, and the
    // profile plays on in another play session.
    appEvents.Resume(6);
    session.RunFor(3);
    EXPECT_EQ(tablet.state->Saved(), "levels 4");
    EXPECT_TRUE(Playing());
    EXPECT_NE(sessions.GetOrCreate(profile)->PlaySession(), playedBefore) << "a new play session";
    EXPECT_TRUE(session.Logged("restoring a newer version, reload session"));
}

TEST_F(Devices, AResumeWhoseSynchronisationFailsLetsThePlayGoOnAsItWas)
{
    tablet.synchronizer.Initialize();
    NewerStateWhileTheTabletPlays();
    const auto played = sessions.GetOrCreate(profile)->PlaySession();
    *network = {.delay = 0.05f, .networkError = true};

    // Sixty seconds are above the threshold of five, so the check does start and then meets the
    // network error set above. Afterwards the play has to be as before: level 3, the same play
    // session, playing and current.
    appEvents.Resume(60);
    session.RunFor(12);
    EXPECT_EQ(tablet.state->Saved(), "levels 3");
    EXPECT_EQ(sessions.GetOrCreate(profile)->PlaySession(), played);
    EXPECT_TRUE(Playing()) << "a paused play commits nothing, and the game has no current session";
    EXPECT_EQ(sessions.GetCurrent(), sessions.GetOrCreate(profile));
    EXPECT_FALSE(session.Logged("reload session"));

    *network = {.delay = 0.05f};
    // The failed check leaves the conflict in place, so with the network back the next resume
    // still finds level 4 and takes it.
    appEvents.Resume(60);
    session.RunFor(3);
    EXPECT_EQ(tablet.state->Saved(), "levels 4") << "a later check converges";
}

TEST_F(Devices, AResumeWhileNobodyPlaysChecksNothing)
{
    tablet.synchronizer.Initialize();
    tablet.state->Play(1);
    // The time away is far above the threshold, so only the lack of a started session holds the
    // check back. Had it run, level 1 would be in the storage.
    appEvents.Resume(600);
    session.RunFor(3);
    EXPECT_TRUE(storage->All().empty());
}

/// The wrapped loader loads the scene with nothing in it.
struct PlainLoader : Glimmerax::SceneContexts::ISceneContextLoader {
    Engine::Handle<Engine::Scene> Context() const override { return {}; }
    // The name is taken by value, so the coroutine holds its own copy across the co_await.
    Loaded LoadSceneAsync(std::string sceneName, Engine::LoadSceneMode mode,
                          Glimmerax::SceneContexts::SceneContextRelationship,
                          Glimmerax::SceneContexts::SceneLoadOptions) override
    {
        // Lists the scenes that the wrapper passes on, in order; a load that it replaces by a
        // session reload leaves no entry.
        loads.push_back(sceneName);
        co_await Engine::Scenes().Load({.name = sceneName, .mode = mode});
        co_return std::make_shared<PlainLoader>();
    }
    Engine::Task<> UnloadSceneAsync(const std::string& sceneName) override
    {
        return Engine::Scenes().Unload(sceneName);
    }
    std::vector<std::string> loads;
};

/// Runs the work of each transition at once.
struct NoTransitions : Glimmerax::Transitions::ITransitionerManager {
    TransitionState State() const override { return TransitionState::NONE; }
    Engine::Task<> Transition(std::shared_ptr<Glimmerax::Transitions::ITransitioner>,
                              Glimmerax::Transitions::TransitionTask task, Engine::CancellationToken cancellation,
                              Glimmerax::Transitions::TransitionParts) override
    {
        // Hands back the work's own task, so its end and any exception reach whoever awaits the
        // transition.
        return task(cancellation);
    }
    Engine::Task<> Transition(Glimmerax::Transitions::TransitionTask task, Engine::CancellationToken cancellation,
                              Glimmerax::Transitions::TransitionParts) override
    {
        return task(cancellation);
    }
};

/// Gives each profile the tablet's state synchroniser.
struct TabletSynchronizers : Sync::SynchronizerManager<Brimlo::Profiles::IProfile> {
    explicit TabletSynchronizers(Sync::SynchronizerPtr<Brimlo::Profiles::IProfile> synchronizer)
        : m_synchronizer(std::move(synchronizer))
    {}
    // The profile is ignored: whichever is asked for, the result is the one synchroniser on which
    // the fixture has set up the conflict.
    Sync::SynchronizerPtr<Brimlo::Profiles::IProfile> Create(const Brimlo::Profiles::ProfilePtr&) override
    {
        return Keep(m_synchronizer);
    }
    Sync::SynchronizerPtr<Brimlo::Profiles::IProfile> m_synchronizer;
};

TEST_F(Devices, LoadingAListedSceneDuringAConflictReloadsTheSessionInsteadAndAnyOtherSceneLoads)
{
    NewerStateWhileTheTabletPlays();
    Engine::Scenes().Define({.name = "Level"});
    Engine::Scenes().Define({.name = "Victory"});
    const auto loader = std::make_shared<PlainLoader>();
    NoTransitions transitions;
    // The aliasing constructor of shared_ptr with an empty owner gives a pointer that never
    // deletes its target. The synchroniser belongs to the fixture, which outlives this test's
    // locals.
    TabletSynchronizers synchronizers{
        std::shared_ptr<Synchronizer>(std::shared_ptr<Synchronizer>{}, &tablet.synchronizer)};
    int unloads = 0;
    SceneContextLoaderSynchronizerTransitioner wrapper{
        {.syncProfileStateConflictWhenOnLoadedScenes = {{"Victory"}}, .unloadResourcesWhenOnLoadedScenes = {{"Level"}}},
        loader,
        transitions,
        synchronizers,
        sessions,
        [&unloads] {
            ++unloads;
            return Engine::CompletedTask();
        }};

    // Level is not listed for conflicts, so it loads although one is held, and the result is true.
    // It is listed for unloading, hence the one call of the counter.
    EXPECT_TRUE(session.Await(wrapper.LoadSceneAsync("Level", Engine::LoadSceneMode::Additive, {})));
    EXPECT_EQ(tablet.state->Saved(), "levels 3") << "an unlisted scene";
    EXPECT_EQ(unloads, 1);

    // Victory is listed and the conflict is still held, so the tablet takes level 4 and reloads
    // the session in place of the scene. False reports that, and the inner loader's list still has
    // Level alone.
    EXPECT_FALSE(session.Await(wrapper.LoadSceneAsync("Victory", Engine::LoadSceneMode::Additive, {})));
    EXPECT_EQ(tablet.state->Saved(), "levels 4");
    EXPECT_THAT(loader->loads, testing::ElementsAre("Level"));
    EXPECT_TRUE(Playing());

    // The same call now gives true: a listed scene loads as usual once the conflict is settled.
    EXPECT_TRUE(session.Await(wrapper.LoadSceneAsync("Victory", Engine::LoadSceneMode::Additive, {})))
        << "no conflict is left";
}

TEST_F(Devices, ASceneLoadWhoseSynchronisationFailsLoadsTheSceneAndThePlayGoesOn)
{
    // Needs a working network to bring the conflict about, so the error is switched on only after
    // it, just before the load.
    NewerStateWhileTheTabletPlays();
    Engine::Scenes().Define({.name = "Victory"});
    const auto loader = std::make_shared<PlainLoader>();
    NoTransitions transitions;
    TabletSynchronizers synchronizers{
        std::shared_ptr<Synchronizer>(std::shared_ptr<Synchronizer>{}, &tablet.synchronizer)};
    SceneContextLoaderSynchronizerTransitioner wrapper{
        {.syncProfileStateConflictWhenOnLoadedScenes = {{"Victory"}}}, loader, transitions, synchronizers, sessions};
    *network = {.delay = 0.05f, .networkError = true};

    // With a working network this load would give false and a reload. When the synchronisation
    // fails, the scene loads after all and the play keeps level 3.
    EXPECT_TRUE(session.Await(wrapper.LoadSceneAsync("Victory", Engine::LoadSceneMode::Additive, {})));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(tablet.state->Saved(), "levels 3");
}

/// Counts its runs: what the game would reload.
struct CountedCommand : Glimmerax::Commands::ICommand {
    Engine::Task<> Execute(Engine::CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        ++runs;
        co_return;
    }
    int runs = 0;
};

TEST(HostDevices, ANewerStateFoundWhenTheAppComesBackIsTakenInAndTheSessionReloads)
{
    constexpr const char* Sam = "offline-student-sam";
    Glimmerax::Platform::HeadlessSession session;
    Testing::SharedBackend shared;
    const auto reload = std::make_shared<CountedCommand>();
    // Two teachers' devices, as the online installer makes them; the tablet's sessions reload with the command.
    Testing::OnlineHost tablet{shared, "offline-teacher", UserType::Teacher, {}, {.reload = reload}};
    Testing::OnlineHost phone{shared, "offline-teacher", UserType::Teacher};
    // Logs in before adding the student. Each host gets a Profile object of its own under the same
    // id, so the devices share progress through the backend and not through memory.
    const auto add = [&](Testing::OnlineHost& host) {
        session.Await(host.Session().Login({}));
        auto profile = std::make_shared<Profile>(Sam, "");
        session.Await(host.Profiles().SynchronizedAdd(profile));
        return profile;
    };
    const auto sam = add(tablet);
    const auto there = add(phone);
    const auto synchronize = [&](Testing::OnlineHost& host, const Brimlo::Profiles::ProfilePtr& profile) {
        return session.Await(Sync::SynchronizerExtensions::Synchronize(*host.Synchronizers().Get(*profile)));
    };
    tablet.StateOf(Sam).Play(3, 60s);
    // Level 3 is uploaded before the session starts, so that the phone can synchronise with it and
    // then move on to 4.
    synchronize(tablet, sam);
    auto& sessions = tablet.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    session.Await(sessions.Start(sam));

    // Sam wins more on the phone while the tablet plays: the tablet's game refuses that state.
    synchronize(phone, there);
    session.RunFor(2);
    phone.StateOf(Sam).Play(4);
    synchronize(phone, there);
    ASSERT_EQ(synchronize(tablet, sam), SynchronizationState::Faulted);
    EXPECT_EQ(tablet.StateOf(Sam).Saved(), "levels 3");

    // The app goes to the background for longer than the check's threshold, and comes back.
    Engine::Application::FocusChanged().Raise(false);
    // Six seconds without focus exceed the check's five. Here the time away is measured between
    // the two focus events, not handed to a handler as in the fixture tests.
    session.RunFor(6);
    Engine::Application::FocusChanged().Raise(true);
    // Waits for the command itself, since synchronising and reloading take time after the focus
    // returns; 20 is the limit. The checks below make sense only once the reload has run.
    ASSERT_TRUE(session.RunUntil([&] { return reload->runs == 1; }, 20));
    EXPECT_EQ(tablet.StateOf(Sam).Saved(), "levels 4");
    EXPECT_TRUE(sessions.IsPlaying(*sam)) << "the reloaded session plays";
}

TEST(HostDevices, ADebugInstallChecksAfterFiveSecondsAwayWhereARealOneWaitsForTwoMinutes)
{
    Glimmerax::Platform::HeadlessSession session;
    Testing::SharedBackend shared;
    for (const bool debug : {false, true}) {
        // Each pass makes a new host, because the debug flag is set on the installer while the
        // host is being built.
        Testing::OnlineHost host{
            shared, "offline-teacher", UserType::Teacher,
            [debug](ProfileOnlineManagerInstaller& profiles) { profiles.debugSettings.debug = debug; }};
        session.Await(host.Session().Login({}));
        const auto sam = std::make_shared<Profile>("offline-student-sam", "");
        session.Await(host.Profiles().SynchronizedAdd(sam));
        session.Await(host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>().Start(sam));
        // Drops what login and session start have logged, so the texts looked for below can only
        // stem from the time away.
        session.log.clear();

        Engine::Application::FocusChanged().Raise(false);
        // Six seconds lie between the thresholds: above the five of a debug install and of the
        // state's check, far below the 120 of a real one. So the first expectation follows the
        // flag and the second does not.
        session.RunFor(6);
        Engine::Application::FocusChanged().Raise(true);
        session.RunFor(6);
        EXPECT_EQ(session.Logged("s > 5s"), debug) << "the backend's and the metadata's trigger";
        EXPECT_EQ(session.Logged("ProfileSyncStorageOnResume"), true) << "the state's check, 5 s in both";
    }
}

TEST(UnobservedTaskExceptions, NetworkFailuresAreOnlyNotedAndOthersLoggedAsExceptions)
{
    Glimmerax::Platform::HeadlessSession session;
    UnobservedTaskExceptionHandler handler;
    handler.Initialize();
    [[maybe_unused]] const auto fail = [](std::exception_ptr error) -> Engine::Task<> {
        // Waiting a frame lets the call return first. The exception then ends a task that nobody
        // awaits, which is the case the handler has to catch.
        co_await Engine::NextFrame();
        std::rethrow_exception(error);
    };
    // The network failure is wrapped, so the handler must look at the cause to tell that it may be
    // ignored; the line it logs still names the outer type.
    fail(std::make_exception_ptr(Sync::SynchronizationException{
        SynchronizationState::None,
        std::make_exception_ptr(Brimlo::CloudStorage::CloudStorageNetworkException{"no connection"})}));
    fail(std::make_exception_ptr(Engine::InvalidOperationException{"broken"}));
    session.RunFor(0.5);
    handler.Dispose();

    EXPECT_TRUE(session.Logged("Ignoring exception: A problem occurred while synchronizing state None. Type: "
                               "SynchronizationException"));
    EXPECT_TRUE(session.Logged("Unobserved exception: broken, type: InvalidOperationException"));
}

} // namespace
} // namespace Account::Profiles
