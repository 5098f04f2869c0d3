/*
 * Runs the family launch on a splash of its own and checks which way it takes when the refresh,
 * the user data, the settings or the device's account list fail. A test scripts the failures
 * beforehand in doubles that wrap the stub controller, service and storage, shows the splash, and
 * steps the session until a log line or a dialog appears. The log tells which states ran, so tests
 * with several cases destroy the splash, empty the log and sign out between rounds.
 */
#include "engine/tasks/waiting.h"
#include "engine/ui/controls.h"
#include "family/app/launch_controller.h"
#include "family/gates/internet_gate.h"
#include "family/login/oauth_manager.h"
#include "family/profiles/profile_session_manager.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// A failed token request as the sign-in client reports it: the server's answer with this status inside.
std::exception_ptr Answered(int status)
{
    HttpResponse response;
    response.status = status;
    // Packed as a pointer so that it can be the cause inside an OAuthException or be rethrown by
    // itself.
    return std::make_exception_ptr(Glimmerax::Net::Http::HttpStatusException{std::move(response)});
}

/// The stub controller, whose session can be made to have expired, and whose refresh answers as a test wants.
class ExpiringController : public Login::LoginAccessControllerStub {
public:
    using LoginAccessControllerStub::LoginAccessControllerStub;

    // IsRefused and ServerFails throw the same type and differ in its text and in the status
    // inside, 400 against 503. The launch has to tell them apart, as just the refusal may cost the
    // account its sign-in.
    enum class Refresh { Succeeds, IsRefused, LosesTheNetwork, ServerFails, Hangs };

    bool SessionExpired() const override { return expired; }
    Task<AuthorizationToken> RefreshSession(CancellationToken cancellation) override
    {
        // Answers are taken from the front, one for each call, and an empty list means success.
        // With {LosesTheNetwork, Hangs} the first call fails, the second hangs and a third would
        // succeed.
        const auto answer = refreshes.empty() ? Refresh::Succeeds : refreshes.front();
        if (!refreshes.empty())
            refreshes.erase(refreshes.begin());
        // The answer is picked here, in a plain function, and passed by value, so the coroutine
        // keeps its own copy however long it is suspended.
        return Answer(answer, cancellation);
    }
    Task<std::optional<std::string>> Logout(CancellationToken cancellation, bool forceLogout,
                                            bool destroyLocalSavedata) override
    {
        // Noted as (forceLogout, destroyLocalSavedata), so {true, false} reads as a forced
        // sign-out that keeps the saves.
        logouts.push_back({forceLogout, destroyLocalSavedata});
        // The expiry belongs to the account that leaves. Were it kept, the account signed in next
        // would count as expired from its first moment.
        expired = false;
        return LoginAccessControllerStub::Logout(cancellation, forceLogout, destroyLocalSavedata);
    }

    bool expired = false;
    std::vector<Refresh> refreshes;
    std::vector<std::pair<bool, bool>> logouts;

private:
    Task<AuthorizationToken> Answer(Refresh answer, CancellationToken cancellation)
    {
        switch (answer) {
        case Refresh::IsRefused: throw Family::OAuth::OAuthException{"invalid_grant", Answered(400)};
        case Refresh::LosesTheNetwork: throw IOException{"The network is down"};
        case Refresh::ServerFails: throw Family::OAuth::OAuthException{"Refresh", Answered(503)};
        // The condition never turns true, so only the cancellation can end this wait.
        case Refresh::Hangs: co_await WaitUntil([] { return false; }, cancellation);
        case Refresh::Succeeds: break;
        }
        // Reached on success alone: after a failed refresh the session still counts as expired,
        // and the next check asks again.
        expired = false;
        co_return co_await LoginAccessControllerStub::RefreshSession(cancellation);
    }
};

/// Stands for entering the game.
struct NoCommand : Glimmerax::Commands::ICommand {
    Task<> Execute(CancellationToken = {}, Glimmerax::Commands::Progress = {}) override { co_return; }
};

/// The launch on a splash of its own over the stub environment, with a family that has a profile.
struct LaunchStates : StubEnvironment {
    LaunchStates()
    {
        // The launch controller is given no manager in ShowSplash, so this has to be set before a
        // splash exists. The destructor resets it because the manager goes away with the fixture.
        BrimloFamilyManager::Instance = &manager;
        manager.LoginAccessController->SetImplementation(expiring);
        manager.internetGate = std::make_shared<InternetGate>(manager);
        const auto enter = std::make_shared<NoCommand>();
        // The session's three commands do nothing, so a test that reaches the game can still look
        // at the state the launch has left.
        manager.ProfileSessionManager = std::make_shared<Family::Profiles::ProfileSessionManager>(
            plainProfiles, Family::Profiles::ProfileSessionCommands{.start = enter, .quit = enter, .reload = enter});
        // Without a profile the launch would turn to onboarding instead of the game.
        session.Await(profiles->SynchronizedCreate("Ann"));
    }
    ~LaunchStates() override { BrimloFamilyManager::Instance = nullptr; }

    /// A stub user is signed in, as after an earlier start.
    void SignInAStubUser()
    {
        session.Await(manager.loginService->CreateStubUser({}, false));
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(expiring->LoggedIn());
    }

    void StartLaunch()
    {
        // The manager is ready before the splash appears. A test of a failed start begins the
        // initialization itself and calls ShowSplash alone.
        session.Await(manager.Initialize());
        ShowSplash();
    }

    /// The splash with its launch, which starts in the next frame.
    void ShowSplash()
    {
        splash = &Root().CreateChild("Splash");
        const auto& screen = splash->AddComponent<ControlScreen>("Screens/Family/Splash");
        const auto& root = screen.Root();
        splash->AddComponent<BrimloFamilyLaunchController>(
            BrimloFamilyLaunchController::Splash{.phoneLogo = root.Find("phoneLogo"),
                                                 .tabletLogo = root.Find("tabletLogo"),
                                                 .phoneSpinner = root.Find("phoneSpinner"),
                                                 .tabletSpinner = root.Find("tabletSpinner"),
                                                 .root = root});
    }

    // Counts the messages that contain the fragment, since the log was last emptied. Parts of
    // words match too, so a state is searched for together with its "RunState -> ".
    int Logs(std::string_view fragment) const
    {
        return static_cast<int>(std::ranges::count_if(
            session.log, [&](const LogMessage& message) { return message.text.find(fragment) != std::string::npos; }));
    }

    // Built before the constructor's body runs, which hands it to the manager. A test that
    // replaces it has to set the new one as the manager's implementation again.
    std::shared_ptr<ExpiringController> expiring =
        std::make_shared<ExpiringController>(sharedLogins, *familySession, stubSettings.token);
    // Not owned here: null until ShowSplash, and after Destroy not to be used until the next
    // ShowSplash sets it.
    SceneObject* splash = nullptr;
};

using Refresh = ExpiringController::Refresh;

/// The device's saves by profile id, each the text of its game.
struct Saves : Profiles::Synchronization::IProfileStateManagerFactory {
    using Commit = Brimlo::Synchronization::CommitPtr;
    // Refers to the factory's map and copies nothing, so all managers of one id share a save, and
    // the factory has to outlive them.
    struct Save : Profiles::Synchronization::IProfileStateManager {
        Save(std::map<std::string, std::string>& saves, std::string id) : saves(saves), id(std::move(id)) {}
        // Throws std::out_of_range for an id without a save, so it may be called only where
        // HasLocalState is true.
        Commit GetState() override
        {
            return std::make_shared<Brimlo::Synchronization::Commit>(saves.at(id), Brimlo::CloudStorage::MetadataMap{});
        }
        bool HasLocalState() override { return saves.contains(id); }
        // A null state removes the save. A commit without data stores an empty text, which still
        // counts as a local state.
        void SetState(Commit state) override
        {
            if (state)
                saves[id] = state->Data().value_or("");
            else
                saves.erase(id);
        }
        // Changes are not announced: the observer is never called, and the unsubscriber is empty.
        Profiles::Unsubscriber<Commit> Subscribe(Profiles::IObserver<Commit>&) override { return {}; }
        void Dispose() override {}

        std::map<std::string, std::string>& saves;
        std::string id;
    };
    Profiles::Synchronization::StateManagerPtr Create(const Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Save>(saves, profile->Id());
    }

    std::map<std::string, std::string> saves;
};

TEST_F(LaunchStates, EachStateRunsOnceOnTheWayToTheGame)
{
    SignInAStubUser();
    StartLaunch();
    ASSERT_TRUE(session.RunUntil([&] { return Logs("GoToGame accessType") > 0; }, 20));
    // Time goes on after the game is reached, so that a state wrongly entered a second time would
    // still show in the log.
    session.RunFor(1);
    for (const char* state :
         {"Initialize", "ApplyPatchesAndFixes", "VerifyLogin", "VerifySession", "VerifyAppAccess", "ReadyToLaunchApp"})
        EXPECT_EQ(Logs(std::string{"RunState -> "} + state), 1) << state;
    EXPECT_EQ(familySession->Data.sessionCount, 1);
}

TEST_F(LaunchStates, TheChildWhoPlaysTakesOverWhatWasPlayedUnderTheBuiltInProfile)
{
    // The anonymous family played before it had a child's profile, so the save is the built-in one's; no child has
    // been chosen yet, and the family's only one plays.
    const auto saves = std::make_shared<Saves>();
    // "auto" is the built-in profile's id. The comparison below is of the whole map, so the text
    // has to be under Ann's id and the "auto" entry has to be gone.
    saves->saves = {{"auto", "three levels won"}};
    manager.ProfileStateManagerFactory = saves;
    SignInAStubUser();
    StartLaunch();
    ASSERT_TRUE(session.RunUntil([&] { return Logs("GoToGameStartProfile") > 0; }, 20));
    session.RunFor(1);
    EXPECT_EQ(saves->saves, (std::map<std::string, std::string>{{profiles->All().front()->Id(), "three levels won"}}));
    ASSERT_TRUE(profiles->Current());
    EXPECT_EQ(profiles->Current()->Id(), profiles->All().front()->Id());
}

TEST_F(LaunchStates, ARefusedRefreshSignsTheAccountOutKeepingTheSavesAndALostNetworkKeepsTheAccount)
{
    // Just the refusal says something about the account: the launch signs it out once and goes on
    // with a stub user. After a lost network or a 503 it reaches the game with the account still
    // signed in.
    const struct {
        Refresh answer;
        bool signedOut;
    } cases[] = {{Refresh::IsRefused, true}, {Refresh::LosesTheNetwork, false}, {Refresh::ServerFails, false}};
    for (const auto& c : cases) {
        SignInAStubUser();
        expiring->expired = true;
        // Only the first refresh gets this answer. A later one finds the list empty and succeeds,
        // so a passing failure does not keep the launch from the game.
        expiring->refreshes = {c.answer};
        // From here on the list holds the launch's own sign-outs and none of the preparation's.
        expiring->logouts.clear();
        StartLaunch();
        ASSERT_TRUE(session.RunUntil([&] { return Logs("GoToGame accessType") > 0; }, 20));
        EXPECT_EQ(expiring->logouts.size(), c.signedOut ? 1u : 0u);
        if (c.signedOut) {
            EXPECT_EQ(expiring->logouts.front(), std::pair(true, false)) << "forced, keeping the saves";
            EXPECT_NE(expiring->CurrentUserID(), std::nullopt);
            EXPECT_TRUE(session.Logged("LoadOrCreateStubUser"));
        }
        // Holds for the refused account as well, since a stub user has been signed in by then.
        EXPECT_TRUE(expiring->LoggedIn());
        // The splash goes first and two frames pass before the log is emptied, so that late lines
        // of this launch are not counted in the next case.
        splash->Destroy();
        session.StepFrames(2);
        session.log.clear();
        // The next start signs in again.
        session.Await(expiring->Logout({}, true, false));
        expiring->logouts.clear();
    }
}

/// The stub service, whose next user-data requests fail as a server that is down answers.
class FailingUserData : public BrimloFamilyServiceStub {
public:
    using BrimloFamilyServiceStub::BrimloFamilyServiceStub;

    // Each failing call takes one from the count, so with failures at 1 the first read fails and
    // the retry's read is answered. This is no coroutine: the exception leaves the call itself,
    // before there is a task to await.
    Task<UserData> GetUserData(std::string userID) override
    {
        if (failures > 0) {
            --failures;
            std::rethrow_exception(Answered(503));
        }
        return BrimloFamilyServiceStub::GetUserData(std::move(userID));
    }

    int failures = 0;
};

TEST_F(LaunchStates, ASignedInParentWhoseServerFailsKeepsTheAccountAndIsAskedOnceToTryAgain)
{
    // The session's refresh fails twice (at the login's check and at the session's), or the account's check after it.
    const struct {
        // The two answers are used up before the dialog appears, so the refresh after the retry
        // finds an empty list and succeeds.
        std::vector<Refresh> refreshes;
        int userDataFailures;
        const char* told;
    } cases[] = {
        {{Refresh::ServerFails, Refresh::ServerFails}, 0, "generic_error_unexpected_message"},
        {{}, 1, "generic_error_unexpected_message"},
        {{Refresh::LosesTheNetwork, Refresh::LosesTheNetwork}, 0, "not_connected_to_internet"},
    };
    for (const auto& c : cases) {
        auto service = std::make_shared<FailingUserData>(stubSettings.token);
        manager.Service = service;
        SignInAStubUser();
        // The name makes the stub account count as a parent's, which IsStubUser confirms further
        // down.
        familySession->Data.userData->user->username = "ann.parent";
        const auto parent = expiring->CurrentUserID();
        // In the second case nothing has expired, so the failure comes from the user data alone.
        expiring->expired = !c.refreshes.empty();
        expiring->refreshes = c.refreshes;
        expiring->logouts.clear();
        // Set after the sign-in, which could otherwise use up the failure by reading the user data
        // itself.
        service->failures = c.userDataFailures;
        StartLaunch();
        ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 20));
        // Two failed refreshes still lead to a single question.
        EXPECT_EQ(OpenDialogs().size(), 1u);
        EXPECT_EQ(DialogText("message"), c.told);
        EXPECT_EQ(DialogText("ok"), "retry");
        EXPECT_TRUE(expiring->LoggedIn());
        EXPECT_EQ(expiring->CurrentUserID(), parent);
        EXPECT_FALSE(familySession->Data.IsStubUser()) << "still the parent's account";
        EXPECT_TRUE(expiring->logouts.empty());
        EXPECT_FALSE(session.Logged("LoadOrCreateStubUser"));
        EXPECT_FALSE(session.GetRuntime().quitRequested);

        // The server is back: the one retry goes on into the game as the parent, with no dialog after it.
        session.RunFor(0.3);
        session.TapKey(Key::Escape);
        session.RunFor(0.6);
        EXPECT_TRUE(OpenDialogs().empty()) << DialogText("message");
        ASSERT_TRUE(session.RunUntil([&] { return Logs("GoToGame accessType") > 0; }, 20));
        EXPECT_TRUE(OpenDialogs().empty());
        EXPECT_EQ(expiring->CurrentUserID(), parent);
        splash->Destroy();
        session.StepFrames(2);
        session.log.clear();
        session.Await(expiring->Logout({}, true, false));
    }
}

TEST_F(LaunchStates, ARefreshCancelledByLeavingTheSplashMakesNoStubUser)
{
    SignInAStubUser();
    expiring->expired = true;
    // The first answer lets the login's check fail in passing, and the launch goes on to the
    // session's check, whose refresh then hangs until the splash is destroyed.
    expiring->refreshes = {Refresh::LosesTheNetwork, Refresh::Hangs};
    StartLaunch();
    ASSERT_TRUE(session.RunUntil([&] { return session.Logged("Attempting session refresh"); }, 20));
    const auto user = expiring->CurrentUserID();
    // Takes the launch away in the middle of the refresh. The cancellation must not pass for a
    // failed sign-in, or a stub user would replace the account.
    splash->Destroy();
    session.RunFor(2);
    EXPECT_TRUE(session.Logged("cancelled by an outside source"));
    EXPECT_FALSE(session.Logged("LoadOrCreateStubUser"));
    EXPECT_EQ(expiring->CurrentUserID(), user);
}

TEST_F(LaunchStates, AManagerThatFailedToStartClosesTheProgramAfterSayingSo)
{
    // Without settings the manager cannot start. The initialization is begun but not awaited here,
    // so it is the launch that finds the failure and has to show it.
    manager.Settings.reset();
    manager.BeginInitialization();
    ShowSplash();
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 5));
    EXPECT_THAT(DialogText("message"), HasSubstr("The app will close now."));
    EXPECT_FALSE(session.GetRuntime().quitRequested) << "the program waits for the answer";
    session.TapKey(Key::Escape);
    session.RunFor(1);
    EXPECT_TRUE(session.GetRuntime().quitRequested);
    // This state comes after Initialize, so its absence shows that the launch got no further than
    // the first one.
    EXPECT_FALSE(session.Logged("RunState -> ApplyPatchesAndFixes"));
}

TEST_F(LaunchStates, ADeviceListThatCannotBeReadIsToldAndClosesTheProgramRatherThanTurnForEver)
{
    /// The device's list behind a change of its rights, once the test says so.
    struct UnreadableList : SharedLoginStorageStub {
        std::string GetUsersListJson() override
        {
            if (unreadable)
                throw IOException{"Permission denied"};
            return SharedLoginStorageStub::GetUsersListJson();
        }
        bool unreadable = false;
    };
    const auto list = std::make_shared<UnreadableList>();
    // A controller takes its storage when it is built, so the fixture's one has to be replaced as
    // a whole.
    expiring = std::make_shared<ExpiringController>(list, *familySession, stubSettings.token);
    manager.LoginAccessController->SetImplementation(expiring);
    SignInAStubUser();
    // Only now, since the sign-in before it needs a list that works and the launch is to be the
    // first to meet the failure.
    list->unreadable = true;
    StartLaunch();
    // A launch that tried the list again and again would open no dialog, and this wait would run
    // into its limit.
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    EXPECT_THAT(DialogText("message"), HasSubstr("The app will close now."));
    session.TapKey(Key::Escape);
    session.RunFor(1);
    EXPECT_TRUE(session.GetRuntime().quitRequested);
}

TEST_F(LaunchStates, AStubAccountWhoseDialogIsCancelledAsTheProgramEndsNeitherSaysThatItClosesNorQuits)
{
    // With this flag the making of a stub user ends in the dialog awaited below. Nobody has signed
    // in before, so the launch has to make one.
    manager.Service = std::make_shared<BrimloFamilyServiceStub>(stubSettings.token, true);
    StartLaunch();
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    ASSERT_THAT(DialogText("message"), HasSubstr("[CreateStubUser]"));
    // As the program ends, its open dialogs are cancelled, and the flow that waited for one ends with it.
    dialogs.DestroyAllRequests();
    session.RunFor(2);
    // No open dialog at all is fine too; what counts is that none of those left announces the
    // closing.
    for (const auto* dialog : OpenDialogs())
        EXPECT_THAT(dialog->Object().GetComponent<ControlScreen>()->Find("message").GetText("Accessible.name"),
                    testing::Not(HasSubstr("The app will close now.")));
    EXPECT_FALSE(session.GetRuntime().quitRequested);
    EXPECT_EQ(Logs("LoadOrCreateStubUser: "), 0);
}

} // namespace
} // namespace Family::Testing
