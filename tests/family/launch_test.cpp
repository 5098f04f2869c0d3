/*
 * Starts the family host in a headless session, from the intro scene on the stub backend, and
 * follows the launch to onboarding, the login menu, the game or the program's end. The fixture
 * defines the scenes and loads the intro; the test then steps the session until a scene is active
 * or a log line has appeared. Launches that are given the same data folder act as restarts on one
 * device. The last test does without scenes and asks a manager that has no settings why it cannot
 * start.
 */
#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "family/app/family_scenes.h"
#include "family/app/launch_controller.h"
#include "family/login/login_access_stub.h"
#include "family/login/login_menu.h"
#include "family/service/family_service_stub.h"
#include "foundation/net/web_request.h"
#include "foundation/scenes/scene_context_loader.h"
#include "platform/headless/headless_session.h"
#include "tests/support/newest_dialog.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace Engine;
namespace Platform = Glimmerax::Platform;
using testing::HasSubstr;

/// Counts its runs; the start of a profile session stands for entering the game.
class CountingCommand : public Glimmerax::Commands::ICommand {
public:
    Task<> Execute(CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        ++runs;
        co_return;
    }
    int runs = 0;
};

// With a null factory there are no state managers, so these launches have no saves of a game to
// move or compare.
class NoStateManagers : public Profiles::ProfileSystemInstaller {
    std::shared_ptr<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory>
    ResolveProfileStateManagerFactory() override
    {
        return nullptr;
    }
};

/// The family host on its own, in the stub environment, with the launch link and QA setting given.
struct Launch {
    // Without stub settings the launch uses the shipped ones, and without a folder it gets a
    // temporary one of its own, so it starts as on a new device.
    explicit Launch(std::string link = {}, bool qaToolsEnabled = false,
                    std::optional<StubEnvironmentSettings> stub = std::nullopt, std::filesystem::path folder = {})
        : session({.runtime = {.dataFolder = folder.empty() ? data.Path() : folder, .launchUrl = std::move(link)}})
    {
        // The lambda keeps this for the start command, so a Launch has to stay at its address
        // while the scene definition may be used.
        Scenes().Define(IntroDefinition([this, qaToolsEnabled, stub] {
            auto settings = std::make_shared<BrimloFamilyProductSettings>();
            settings->backendSettings = std::make_shared<BackendSettings>();
            settings->backendSettings->backendEnvironment = BackendEnvironment::stub;
            settings->backendSettings->stub = stub ? *stub : ReadStubEnvironmentSettings();
            settings->qaToolsEnabled = qaToolsEnabled;
            auto profiles = std::make_shared<NoStateManagers>();
            // One counter serves all three commands, so runs would also rise on a quit or a
            // reload.
            profiles->commands = {.start = start, .quit = start, .reload = start};
            settings->profileSystemInstaller = profiles;
            return settings;
        }));
        // The launch changes scenes by itself, so those it may go to are defined before the intro
        // is loaded.
        Scenes().Define(OnboardingDefinition());
        Scenes().Define(LoginMenu::Definition());
        Glimmerax::SceneContexts::SceneContextLoader::Install(Application::Services());
        // Returns when the intro is loaded. The launch on it is not finished then: it needs the
        // frames that the test steps.
        session.Await(Scenes().Load({SceneNames::Intro}));
    }

    // This struct makes no manager, so the global instance has to exist by the time the
    // constructor has loaded the intro.
    BrimloFamilyManager& Manager() const { return *BrimloFamilyManager::Instance; }
    bool RunsUntilIn(const std::string& scene)
    {
        // Gives false when the scene has not become active within the limit, so the caller has to
        // check the result.
        return session.RunUntil([&] { return Scenes().Active().Name() == scene; }, 20);
    }

    // Declared before the session, whose initializer asks for its path. Members are destroyed in
    // reverse order, so the folder also outlives the session that writes to it.
    Platform::TemporaryFolder data;
    Platform::HeadlessSession session;
    std::shared_ptr<CountingCommand> start = std::make_shared<CountingCommand>();
};

TEST(FamilyLaunch, AFamilyWithoutProfilesGoesToOnboardingAndOneWithAProfileIntoTheGame)
{
    Launch first;
    bool spinnerOverSplash = false;
    ASSERT_TRUE(first.session.RunUntil(
        [&] {
            const auto* spinner = first.Manager().Spinner.Get();
            // Gathered at every step, since a spinner that showed for a moment would be gone by
            // the time onboarding is reached. There may be no spinner at all, hence the null
            // check.
            spinnerOverSplash |= spinner && spinner->Visible();
            return Scenes().Active().Name() == SceneNames::OnboardingProfile;
        },
        20));
    EXPECT_FALSE(spinnerOverSplash) << "the splash shows its own busy sign while the stub account is made";
    EXPECT_TRUE(first.session.Logged("No stub users found in shared login"));
    EXPECT_EQ(first.start->runs, 0);
    EXPECT_EQ(first.Manager().session->Data.backendEnvironment, BackendEnvironment::stub);
    EXPECT_THAT(first.Manager().session->Data.defaultUserId, testing::StartsWith("auto_"));
    EXPECT_TRUE(first.session.Logged("RunState -> VerifyAppAccess"));
    EXPECT_EQ(Screen::Size(), (Vector2{768, 1024})) << "the family's screens stand upright";
    EXPECT_THAT(Files().Read(Application::PersistentDataPath() / "data" / "debugger.log"),
                HasSubstr("RunState -> VerifyAppAccess"));

    // The launch ended in onboarding for want of a profile, so the test makes one and asks for the
    // game itself.
    first.session.Await(first.Manager().ProfileManager->SynchronizedCreate("Ann"));
    first.session.Await(first.Manager().GoToGame(false));
    EXPECT_EQ(first.start->runs, 1);
    EXPECT_EQ(Screen::Size(), (Vector2{1024, 768})) << "the game has the product's orientation";
}

TEST(FamilyLaunch, TheStubEnvironmentHandsOutTheTokensOfItsSettings)
{
    // The tokens given here differ from the shipped ones, so a launch that read the shipped
    // settings anyway would fail below, both at the new account and at the refresh.
    Launch launch{{},
                  false,
                  StubEnvironmentSettings{.token = {"head.body.sig", 1234, "product-refresh", "s", "t"},
                                          .cloudToken = "product-cloud"}};
    const auto shipped = ReadStubEnvironmentSettings().token;
    EXPECT_EQ(shipped.access_token.size(), 480u);
    EXPECT_EQ(shipped.refresh_token, "spareRenewCookieZ");
    EXPECT_EQ(shipped.expires_in, 1234);
    ASSERT_TRUE(launch.RunsUntilIn(SceneNames::OnboardingProfile));
    auto& controller = *launch.Manager().LoginAccessController;
    ASSERT_TRUE(launch.Manager().session->Data.token) << "the new stub account's token";
    EXPECT_EQ(launch.Manager().session->Data.token->access_token, "head.body.sig");
    // The refresh has to come from the same settings as the first token, so "product-refresh" is
    // expected again.
    const auto refreshed = launch.session.Await(controller.RefreshSession({}));
    EXPECT_EQ(refreshed.refresh_token, "product-refresh");
    EXPECT_EQ(refreshed.expires_in, 1234);
}

TEST(FamilyLaunch, TestersLinksCountOnlyWithTheirToolsOnAndUnknownValuesAreIgnored)
{
    // Five of the six links go on to onboarding. A tester's parameter is merely reported while the
    // tools are off; with them on, an unknown backend or one without addresses is reported and
    // stub stays in use. Only the deletion of the shared logins, with the tools on, ends the
    // program.
    const struct {
        const char* link;
        bool qa;
        const char* logged;
        bool quits;
    } cases[] = {
        {"glimmerax://open?deleteSharedLoginData=1", false, "the testers' tools are off", false},
        {"glimmerax://open?testDomain=qa", false, "the testers' tools are off", false},
        {"glimmerax://open?testDomain=moon", true, "names an unknown backend", false},
        {"glimmerax://open?testDomain=qa", true, "which has no addresses here, so stub stays", false},
        {"glimmerax://open?colour=blue&code=hidden-value", false, "\"code\" means nothing to the family host", false},
        {"glimmerax://open?deleteSharedLoginData=1", true, "RunState -> VerifyLogin", true},
    };
    for (const auto& c : cases) {
        Launch launch{c.link, c.qa};
        if (c.quits) {
            // No change of scene marks this case, so it runs for a fixed time, answers with Escape
            // and then expects the request to quit.
            launch.session.RunFor(3);
            launch.session.TapKey(Key::Escape);
            launch.session.RunFor(1);
            EXPECT_TRUE(launch.session.GetRuntime().quitRequested) << c.link;
            EXPECT_FALSE(launch.session.Logged("RunState -> VerifySession")) << c.link;
        } else {
            EXPECT_TRUE(launch.RunsUntilIn(SceneNames::OnboardingProfile)) << c.link;
            EXPECT_FALSE(launch.session.GetRuntime().quitRequested) << c.link;
        }
        EXPECT_TRUE(launch.session.Logged(c.logged)) << c.link;
        // Checked in all cases, though only the fifth link carries this value. The parameter's
        // name may be logged, as that case expects, but what follows the equals sign may not.
        EXPECT_FALSE(launch.session.Logged("hidden-value")) << "a link's values stay out of the log";
        EXPECT_EQ(launch.Manager().GetBackendSettings().backendEnvironment, BackendEnvironment::stub) << c.link;
    }
}

TEST(FamilyLaunch, ALaunchLinkNamingAnAccountThatIsNotOnTheDeviceSaysSoAndTheLaunchGoesOn)
{
    // The data folder is new, so no account on the device can match. The link's referrerProfile=3
    // turns up as profileId 3 in the log line below.
    Launch launch{"glimmerax://open?userId=nobody&referrerProfile=3"};
    launch.session.RunFor(3);
    EXPECT_TRUE(launch.session.Logged("LoginWithDeeplinkUser launched with userId nobody and profileId 3"));
    EXPECT_EQ(Scenes().Active().Name(), SceneNames::Intro) << "the alert waits for its answer";
    // Answers the alert, after which the launch goes on as it would without a link and looks for a
    // stub user.
    launch.session.TapKey(Key::Escape);
    EXPECT_TRUE(launch.RunsUntilIn(SceneNames::OnboardingProfile));
    EXPECT_TRUE(launch.session.Logged("No stub users found in shared login"));
}

TEST(FamilyLaunch, ClosingTheWindowOnTheSplashQuitsAndTheNextStartGoesOn)
{
    // Declared outside the blocks because three launches use it in turn. Each block ends its
    // launch before the next one starts, so only one session is alive at a time.
    const Platform::TemporaryFolder data;
    {
        Launch first{{}, false, std::nullopt, data.Path()};
        ASSERT_TRUE(first.RunsUntilIn(SceneNames::OnboardingProfile));
        first.session.Await(first.Manager().ProfileManager->SynchronizedCreate("Ann"));
    }
    {
        Launch closed{{}, false, std::nullopt, data.Path()};
        // Two frames leave the launch on the splash, which the assertion confirms before the
        // window is closed.
        closed.session.StepFrames(2);
        ASSERT_EQ(Scenes().Active().Name(), SceneNames::Intro);
        closed.session.CloseWindow();
        closed.session.RunFor(1);
        EXPECT_TRUE(closed.session.GetRuntime().quitRequested);
        EXPECT_TRUE(closed.session.Logged("The window was closed"));
    }
    Launch again{{}, false, std::nullopt, data.Path()};
    // The profile made by the first launch is still in the folder, and the interrupted start has
    // not harmed it, so this launch needs no onboarding.
    ASSERT_TRUE(again.session.RunUntil([&] { return again.start->runs > 0; }, 20)) << "into the game, with Ann";
    EXPECT_EQ(again.Manager().ProfileManager->Current()->Nickname(), "Ann");
}

/// A parent whom another of the maker's apps signed in on this device, as the shared login keeps them.
SharedLoginUser ParentOfAnotherApp()
{
    // The environment names the backend that these launches run on. The user name is a person's,
    // unlike that of the anonymous account used further down, which equals its uuid.
    return {.username = "ann",
            .uuid = "u-1",
            .name = "Ann",
            .oauth = SharedLoginOauthData{0, "id-token", "device-secret"},
            .environment = "stub"};
}

TEST(FamilyLaunch, TheLoginMenuAnswersTheLaunchAfterTheSplashHasGone)
{
    // The menu replaces the splash's scene, with the launch's controller in it; its answer still takes the launch on.
    const struct {
        const char* press;
        const char* logged;
    } cases[] = {
        {"dontUseAccountButton", "No stub users found in shared login"},
        {"continueButton", "RunState -> VerifyAppAccess"},
    };
    for (const auto& c : cases) {
        // Each case gets a launch of its own, since the log, the scenes and the signed-in account
        // of the first would decide the second.
        Launch launch;
        // The device holds an account of another of the maker's apps.
        const SharedLoginUser account = ParentOfAnotherApp();
        auto& manager = launch.Manager();
        // Replaced before the test steps a frame, so that the launch finds this list when it looks
        // for accounts. The list's first part holds the parents and the second the anonymous
        // users. The second is empty here, so declining the parent's account leads to the message
        // that no stub users were found.
        manager.LoginAccessController->SetImplementation(std::make_shared<Login::LoginAccessControllerStub>(
            std::make_shared<SharedLoginStorageStub>(ToJsonText(SharedLoginUsersList{{account}, {}})), *manager.session,
            manager.GetBackendSettings().stub.token));
        ASSERT_TRUE(launch.RunsUntilIn(LoginMenu::SceneName)) << c.press;
        EXPECT_TRUE(launch.session.Logged("non stub user(s) was found in storage")) << c.press;
        EXPECT_EQ(Scenes().FindObject("Splash"), nullptr) << "the splash has gone with its scene";
        launch.session.RunFor(1);
        const auto& menu = *Scenes().FindObject("LoginMenu")->GetComponent<ControlScreen>();
        launch.session.Click(menu.Find<Button>(c.press));
        EXPECT_TRUE(launch.RunsUntilIn(SceneNames::OnboardingProfile)) << c.press;
        EXPECT_TRUE(launch.session.Logged(c.logged)) << c.press;
        // The controller that opened the menu stood in the scene that is gone, so this checks that
        // the answer was still accepted.
        EXPECT_FALSE(launch.session.Logged("answered a launch that has ended")) << c.press;
        EXPECT_EQ(launch.Manager().session->Data.sessionCount, 0) << "a family without profiles is not counted";
    }
}

/// The stub service, whose next account read is refused, as a server refuses an account's credentials.
class RefusingUserData : public BrimloFamilyServiceStub {
public:
    using BrimloFamilyServiceStub::BrimloFamilyServiceStub;

    // With refusals at 1 the first read fails and takes the count to 0, and later reads are
    // answered by the stub. The exception leaves the call itself, as this is no coroutine.
    Task<UserData> GetUserData(std::string userID) override
    {
        if (refusals > 0) {
            --refusals;
            HttpResponse refusal;
            refusal.status = 401;
            throw Glimmerax::Net::Http::HttpStatusException{std::move(refusal)};
        }
        return BrimloFamilyServiceStub::GetUserData(std::move(userID));
    }

    int refusals = 1;
};

TEST(FamilyLaunch, AnAnonymousFamilyWhoseSwitchToTheDevicesParentFailsSignsInAnonymouslyAgainAndGoesOn)
{
    // The app plays on the device's anonymous account, and another app of the device has signed a parent in, whom the
    // launch offers. The parent's sign-in fails at the account's read, which signs out what was signed in.
    Launch launch;
    const SharedLoginUser parent = ParentOfAnotherApp();
    // Goes into the second part of the list, where the launch finds it again once the parent's
    // sign-in has failed.
    const SharedLoginUser anonymous{.username = "stub-1",
                                    .uuid = "stub-1",
                                    .oauth = SharedLoginOauthData{0, "stub-id-token", "device-secret"},
                                    .environment = "stub"};
    auto& manager = launch.Manager();
    const auto controller = std::make_shared<Login::LoginAccessControllerStub>(
        std::make_shared<SharedLoginStorageStub>(ToJsonText(SharedLoginUsersList{{parent}, {anonymous}})),
        *manager.session, manager.GetBackendSettings().stub.token);
    // Puts the controller by hand into the state that an earlier start would leave: signed in,
    // anonymous, and with the uuid of the list's entry. With another id the account could not be
    // found again in the list.
    controller->userId = anonymous.uuid;
    controller->currentUserIsStubUser = true;
    controller->loggedIn = true;
    manager.LoginAccessController->SetImplementation(controller);
    // The single refusal has to be unspent when the parent signs in. A read of the user data
    // before the menu would use it up, and the dialog expected below would not come.
    manager.Service = std::make_shared<RefusingUserData>(manager.GetBackendSettings().stub.token);
    ASSERT_TRUE(launch.RunsUntilIn(LoginMenu::SceneName));
    EXPECT_TRUE(launch.session.Logged("GoToSharedLoginWithoutWebLogin"));
    const auto& menu = *Scenes().FindObject("LoginMenu")->GetComponent<ControlScreen>();
    // The scene can be active before its button shows, so the click waits for the button.
    ASSERT_TRUE(launch.session.RunUntil([&] { return menu.Find("continueButton").Visible(); }, 10));
    launch.session.Click(menu.Find<Button>("continueButton"));
    ASSERT_TRUE(launch.session.RunUntil([] { return !Glimmerax::Testing::OpenDialogs(true).empty(); }, 10));
    EXPECT_THAT(Glimmerax::Testing::NewestDialog().Find<Text>("message").Value(),
                HasSubstr("[LoginWithSharedLoginUser]"));
    // Looked at while the dialog is still open, because the answer to it lets the launch sign in
    // again.
    EXPECT_FALSE(controller->loggedIn) << "the refusal signed out what was signed in";
    launch.session.TapKey(Key::Escape);

    EXPECT_TRUE(launch.RunsUntilIn(SceneNames::OnboardingProfile));
    // The account that is already in the list is used again, and no new one is made.
    EXPECT_TRUE(launch.session.Logged("LoginWithStubUserFromSharedLogin"));
    EXPECT_TRUE(controller->LoggedIn());
    EXPECT_TRUE(Glimmerax::Testing::OpenDialogs().empty());
    // The sign-out took the token with it, so a launch that went straight on to a refresh would
    // end up with this message.
    EXPECT_FALSE(launch.session.Logged("There is no token to refresh"));
    EXPECT_FALSE(launch.session.GetRuntime().quitRequested);
}

} // namespace
} // namespace Family

namespace Family {
namespace {

TEST(FamilyLaunch, AManagerThatCannotStartTellsTheLaunchWhy)
{
    // Declared before the manager, so that it is still there when the manager is destroyed.
    Glimmerax::Platform::HeadlessSession session;
    BrimloFamilyManager manager;
    // No error before the start, so the message read below comes from this attempt.
    EXPECT_FALSE(manager.InitializationError());
    // The failure does not leave this call as an exception. The manager keeps it for the launch to
    // show, and Initialized stays false.
    manager.BeginInitialization();
    EXPECT_FALSE(manager.Initialized());
    EXPECT_THAT(Glimmerax::Engine::MessageOf(manager.InitializationError()),
                testing::HasSubstr("No settings found with resource path BrimloFamilyProductSettings"));
}

} // namespace
} // namespace Family
