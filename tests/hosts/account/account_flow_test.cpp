/*
 * Runs the account host end to end: the tests start the program on a temporary data folder, sign a
 * pupil or a teacher in, and check scenes, stars, log lines and files on disk. AccountRun holds
 * one run of the program, either offline or against local services, and its Host lookup gives
 * access to the objects the running host uses. A restart is a second AccountRun built once the
 * first has left its scope, so whatever the second one knows came from the data folder or from the
 * cloud. Steps that depend on the services are polled with InRealTime, and the pages of a sign-in
 * are filled in by a PlainBrowser where the test itself plays the person.
 */
#include "account/analytics/account_diagnostics.h"
#include "account/app/account_scenes.h"
#include "account/appversion/app_update_notifier.h"
#include "account/backend/user_info.h"
#include "account/play/user_play_session_manager.h"
#include "account/profiles/synchronization_triggers.h"
#include "account/screens/status_menu.h"
#include "account/session/login_access_multiplexer.h"
#include "account/session/login_refresh_controller.h"
#include "account/signin/oauth_manager_interface.h"
#include "app/program.h"
#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/signin/redirect.h"
#include "foundation/views/spinner.h"
#include "game/app/storage_utility.h"
#include "game/cloud/profile_progression.h"
#include "game/host/app_context_service_layer.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "platform/system/link_forwarding.h"
#include "replay/play_through.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/hosts/account/account_run.h"
#include "tests/support/local_services.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;

/// What went wrong in the run, beyond the saves that a fresh machine does not have yet.
std::vector<std::string> Problems(const Platform::HeadlessSession& session)
{
    // Matching is by substring, so a line about a missing file is dropped whichever file it names.
    // Callers expect the rest to be empty, which makes one other problem enough to fail a test.
    auto problems = session.Problems();
    std::erase_if(problems, [](const std::string& line) { return line.find("file does not exist") != line.npos; });
    return problems;
}

TEST(AccountFlow, AStudentPlaysQuitsAndIsWelcomedBackIntoTheSameProgress)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    // The reference points into course.entries, so the course has to outlive each use of it.
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    // Declared outside the inner block so that the folder outlives the first run: it is the only
    // thing the two runs share.
    const Platform::TemporaryFolder data;
    std::string studentId;
    {
        // The block ends this run before the next one opens the same folder, so the saves that an
        // orderly quit writes are on disk by then.
        AccountRun run{data};
        const auto student = run.SignIn(Account::UserType::Student);
        ASSERT_TRUE(student);
        studentId = student->Id();
        EXPECT_EQ(student->UserName(), "Sam");
        // The login scene gives the student a profile of their own, and plays it.
        auto& profiles = run.Host<ISyncProfileManager>();
        // The profile takes the user's id as its own. The restart relies on this when it compares
        // the current profile's id with studentId.
        run.session.Await(
            profiles.SynchronizedAddAndSelect(std::make_shared<Brimlo::Profiles::Profile>(student->Id(), "Sam")));
        // The profile has to be selected before play starts, since the progress won below is kept
        // under it.
        run.session.Await(run.Host<Account::IUserPlaySessionManager>().Start());
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));

        Autoplay::PlayThrough player{run.session};
        player.EnterBundle(Levels::MainBundle);
        player.EnterChapter(0);
        // The moves come from a proof of the level itself, so the test holds no recorded solution
        // that a change to the level would make stale.
        player.WinLevel(first, Levels::Prove(*first.level));

        // The session menu leaves the game for the login scene.
        run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
        ASSERT_TRUE(run.Reaches(Account::SceneNames::LoginAccess));
        EXPECT_THAT(Problems(run.session), testing::IsEmpty());
    }

    // No SignIn is called on this run: the login, the user's name and the selected profile must
    // all come back from the folder.
    AccountRun restarted{data};
    auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
    ASSERT_TRUE(login.LoggedIn());
    EXPECT_EQ(login.CurrentUser()->Id(), studentId);
    EXPECT_EQ(login.CurrentUser()->UserName(), "Sam");
    const auto profile = restarted.Host<ISyncProfileManager>().Current();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Id(), studentId);
    restarted.session.Await(restarted.Host<Account::IUserPlaySessionManager>().Start());
    ASSERT_TRUE(restarted.Reaches(Algebra::SceneNames::Title));
    // The progression belongs to the active scene, so it can be resolved only after the title
    // scene has been reached.
    const auto& progress = Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>();
    // One level was won, and a level won by a proof gives three stars: 1 * 3 = 3.
    EXPECT_EQ(progress.CurrentBundle().Stars(), 3);
    EXPECT_THAT(Problems(restarted.session), testing::IsEmpty());
}

TEST(AccountFlow, ATeacherReachesTheMainMenuAndLeavesForTheLoginScene)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data};
    // Unlike the student, the teacher is given no profile before Start, and Start leads to the
    // main menu instead of the title.
    const auto teacher = run.SignIn(Account::UserType::Teacher);
    ASSERT_TRUE(teacher);
    // The pointer cast gives null for another kind of user, so this checks the type of the
    // returned user and not just that there is one.
    EXPECT_TRUE(dynamic_cast<const Account::Backend::UserTeacherInfo*>(teacher.get()));
    run.session.Await(run.Host<Account::IUserPlaySessionManager>().Start());
    ASSERT_TRUE(run.Reaches(Account::SceneNames::MainMenu));

    // Signing out and leaving are two steps here: Logout ends the login, which is checked first,
    // and Quit then brings back the login scene.
    run.session.Await(run.Host<Account::LoginAccess::ILoginAccessController>().Logout({}, false));
    EXPECT_FALSE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
    run.session.Await(run.Host<Account::IUserPlaySessionManager>().Quit());
    EXPECT_TRUE(run.Reaches(Account::SceneNames::LoginAccess));
    EXPECT_THAT(Problems(run.session), testing::IsEmpty());
}

TEST(AccountFlow, ReportsGoToTheBackendOfTheServicesFileAndNowhereWithoutOne)
{
    // Each mode gets a new folder, so nothing stored by the offline run can affect the other. The
    // expected value follows from the mode: false for Offline, true for AgainstTheServices.
    for (const auto mode : {AccountRun::Mode::Offline, AccountRun::Mode::AgainstTheServices}) {
        const Platform::TemporaryFolder data;
        AccountRun run{data, mode};
        EXPECT_EQ(run.Host<Account::Diagnostics::DiagnosticsReporterViewController>().HasService(),
                  mode == AccountRun::Mode::AgainstTheServices);
    }
}

TEST(AccountFlow, TheInstallersSettingsNameTheLegalPagesTheReadersSwitchesAndTheHoldOfTheReset)
{
    const Platform::TemporaryFolder data;
    // The settings must be on disk before the program starts. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, ahead of the AccountRun below.
    std::ofstream{data.Path() / "settings.json"} << R"({"privacyPolicyUrl": "https://school.example/privacy",
        "accessibility": {"isReaderEnabled": true, "isTouchBlockerEnabled": true}, "resetHoldSeconds": 5})";
    AccountRun run{data};
    // The scene needs time to come up, because the result of FindObject is dereferenced directly
    // on the next line.
    run.session.RunFor(1.5);
    const auto& scenery = *Engine::Scenes().FindObject("Scenery")->GetComponent<Engine::ControlScreen>();
    run.session.Click(scenery.Find("privacyPolicy"));
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(run.session.device.openedUrls.empty());
    EXPECT_EQ(run.session.device.openedUrls.back(), "https://school.example/privacy");
    // The settings above name no page for the terms, so only the end of the address is compared.
    run.session.Click(scenery.Find("termsAndConditions"));
    EXPECT_THAT(run.session.device.openedUrls.back(), testing::EndsWith("/terms-and-conditions.html"));

    const auto& accessibility = run.Host<Glimmerax::Accessibility::AccessibilityManager>();
    EXPECT_TRUE(accessibility.IsReaderEnabled());
    EXPECT_TRUE(accessibility.IsTouchBlockerEnabled());
    // The 5 is the resetHoldSeconds written to settings.json above.
    EXPECT_EQ(run.Host<Account::StatusMenu::Views::StatusMenuSettings>().resetProgressionHoldSeconds, 5);
}

TEST(AccountFlow, AResetThatNeedsNoHoldIsRefusedAtTheStart)
{
    const Platform::TemporaryFolder data;
    std::ofstream{data.Path() / "settings.json"} << R"({"resetHoldSeconds": 0})";
    // The session is built by hand, without AccountRun, so that StartProgram is called directly
    // inside EXPECT_THROW. With 5 seconds, as in the test before, the program starts; with 0 it
    // has to throw.
    Platform::HeadlessSession session{{.runtime = {.dataFolder = data.Path()}}};
    EXPECT_THROW(App::StartProgram({}, {}, App::CommandLine::Host::Account, "offline"), Engine::ArgumentException);
}

TEST(AccountFlow, AgainstTheServicesAPupilPlaysAndIsWelcomedBackAndATeacherReachesTheMainMenu)
{
    const Platform::TemporaryFolder data;
    {
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(run.SignInAndPlay("noor", "wooden-box-x"));
    }
    {
        // The second run opens the folder that the first one left, without signing in, so noor
        // must be restored from what was stored there.
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
        ASSERT_TRUE(login.LoggedIn());
        EXPECT_EQ(login.CurrentUser()->Id(), "9c4e7d10-student-noor");
        // The task is kept and polled in real time, and LoggedIn is read only once it is done.
        const auto signedOut = login.Logout({}, false);
        ASSERT_TRUE(restarted.InRealTime([&] { return signedOut.IsDone(); }));
        EXPECT_FALSE(login.LoggedIn());
        EXPECT_TRUE(restarted.Reaches(Account::SceneNames::LoginAccess));

        // The same run goes on with another user, which shows that nothing of the pupil's session
        // keeps a teacher from signing in after the sign-out.
        const auto teacher = restarted.SignIn(Account::UserType::Teacher, "ada", "counting-stars");
        ASSERT_TRUE(teacher);
        EXPECT_EQ(teacher->UserName(), "Ada Quill");
        restarted.session.Await(restarted.Host<Account::IUserPlaySessionManager>().Start());
        EXPECT_TRUE(restarted.Reaches(Account::SceneNames::MainMenu));
    }
}

TEST(AccountFlow, OfflineTooTheLoginIsCheckedWhenTheAppComesBackAndScenesLoadThroughTheHostsLoader)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data};
    // The cast gives null if the host has bound another loader to the interface, so this checks
    // which implementation scenes are loaded through.
    EXPECT_TRUE(dynamic_cast<Account::Profiles::SceneContextLoaderSynchronizerTransitioner*>(
        &run.Host<SceneContexts::ISceneContextLoader>()));
    ASSERT_TRUE(run.SignIn(Account::UserType::Student));

    // Losing the focus and getting it back stands for the app going to sleep and returning. The 11
    // seconds run in between are the figure that the log must report as inactivity.
    Engine::Application::FocusChanged().Raise(false);
    run.session.RunFor(11);
    Engine::Application::FocusChanged().Raise(true);
    // The check of the login follows the return of the focus, so frames are stepped before the log
    // is read.
    run.session.StepFrames(2);
    EXPECT_TRUE(run.session.Logged("OnApplicationResume: inactivity 11"));
    EXPECT_TRUE(run.session.Logged("===> Login session check. User: "));
    // Offline the check finds nothing to refuse and the student stays signed in. The next test
    // covers a return that ends in a sign-out.
    EXPECT_TRUE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
}

TEST(AccountFlow, AgainstTheServicesARefreshRefusedWhenTheAppComesBackSignsThePupilOutAndKeepsTheirSave)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    // The id is needed after the sign-out, when the login no longer has a current user, so the
    // pupil is kept here.
    const auto pupil = run.SignInAndPlay("ayo", "quick-fox-8");
    ASSERT_TRUE(pupil);
    Autoplay::PlayThrough player{run.session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    // A level is won before the session is spoiled, so that there is progress which the forced
    // sign-out could lose.
    player.WinLevel(first, Levels::Prove(*first.level));

    // The access token runs out while the app sleeps, and the server knows no such refresh token.
    auto& oAuth = run.Host<Account::Backend::OAuth::IOAuthManager>();
    const auto& token = *oAuth.CurrentToken();
    // Access token, scopes and token type are those of the current token. Only the 1, which lets
    // the token run out during the 11 seconds of sleep, and the refresh token are changed.
    Account::Backend::OAuth::AuthorizationToken stale{
        token.AccessToken().Reveal(), 1, "a-refresh-token-the-server-never-gave", token.ScopeText(), token.TokenType()};
    // The issue time has to be set as well, because the token's age is counted from it. It is then
    // installed in place of the good one before the focus is lost.
    stale.SetIssuedAt(Account::Backend::OAuth::LocalTicksNow());
    oAuth.SetCurrentToken(stale);
    Engine::Application::FocusChanged().Raise(false);
    run.session.RunFor(11);
    Engine::Application::FocusChanged().Raise(true);
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    // Both checks of the return wait under the host's one busy indicator: the refresh, and the conflict check of
    // the pupil's progress.
    auto& spinner = run.Host<Views::Spinners::SpinnerView>();
    // Collects the address of each object seen waiting. Being a set, it counts a source once
    // however many polls find it there.
    std::set<const void*> waiting;
    ASSERT_TRUE(run.InRealTime([&] {
        // Gathered on every poll, because a source leaves the spinner when its work ends. A single
        // look after the sign-out could miss one that had already finished.
        waiting.insert(spinner.Sources().begin(), spinner.Sources().end());
        return !login.LoggedIn();
    }));
    // A source is known by its address, so the controller is looked up in the host and compared by
    // pointer. The size of 2 then leaves room for just one more, the conflict check.
    EXPECT_TRUE(waiting.contains(&run.Host<Account::LoginAccess::LoginRefreshController>()));
    EXPECT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(run.session.Logged("===> Login session expired, logging out."));
    EXPECT_TRUE(run.Reaches(Account::SceneNames::LoginAccess));
    // The sign-out can come before the spinner has been released, so this is polled as well. Both
    // conditions are needed: no source left, and the spinner no longer shown.
    EXPECT_TRUE(run.InRealTime([&] { return spinner.Sources().empty() && !spinner.Visible(); }))
        << spinner.Sources().size() << " still wait under the spinner";

    // The pupil's profile and the save of what they won stay on the device.
    ASSERT_TRUE(run.Host<ISyncProfileManager>().Get(pupil->Id()));
    // The progress is worked out from the file on disk and not from the running game, so it proves
    // that the save itself survived the sign-out.
    const auto save = Algebra::StorageUtility::GetProfileSavePath(pupil->Id());
    ASSERT_TRUE(Engine::Files().Exists(save));
    const Yarv::Persistence::JsonUtilitySerializor serializer;
    // Other tests may have won levels for the same pupil in the shared cloud before this one began.
    const int complete =
        Algebra::ProfileProgressionCalculator::Compute(
            serializer.Deserialize<Yarv::Persistence::DataPersistenceObjectModel>(Engine::Files().Read(save)))
            .levelsComplete;
    EXPECT_GE(complete, 1);

    // Signing in again, the pupil plays on from what they won: three stars for each level a proof won.
    ASSERT_TRUE(run.SignInAndPlay("ayo", "quick-fox-8"));
    // With 2 levels complete in the save, for example, at least 2 * 3 = 6 stars are expected. It
    // is a lower bound because the shared cloud may add to what this device holds.
    EXPECT_GE(Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>().CurrentBundle().Stars(), 3 * complete);
}

TEST(AccountFlow, AgainstTheServicesWhatAPupilWinsOnOneDeviceIsThereOnAnother)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    // Resolves the progression anew on each call, so the same lambda serves the tablet's run and
    // then the phone's, whose scenes are different objects.
    const auto stars = [] {
        return Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>().CurrentBundle().Stars();
    };
    // Two devices, each with a data folder of its own, one after the other against one cloud.
    const Platform::TemporaryFolder tablet;
    const Platform::TemporaryFolder phone;
    int won = 0;
    {
        AccountRun run{tablet, AccountRun::Mode::AgainstTheServices};
        const auto pupil = run.SignInAndPlay("sami", "seven-apples");
        ASSERT_TRUE(pupil);
        Autoplay::PlayThrough player{run.session};
        player.EnterBundle(Levels::MainBundle);
        player.EnterChapter(0);
        player.WinLevel(first, Levels::Prove(*first.level));
        // The count is measured and not taken to be 3, since the pupil's progress in the shared
        // cloud may hold earlier wins. The phone is later compared with this figure.
        won = stars();
        ASSERT_GE(won, 3);
        auto& profiles = run.Host<ISyncProfileManager>();
        // The upload must be finished before the block closes, because the phone's run starts
        // right after it and reads the cloud.
        const auto sent = profiles.Synchronize(profiles.Get(pupil->Id()));
        ASSERT_TRUE(run.InRealTime([&] { return sent.IsDone(); }));
        ASSERT_FALSE(sent.Error()) << "the tablet's save reached the cloud";
    }
    AccountRun run{phone, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay("sami", "seven-apples"));
    EXPECT_EQ(stars(), won);
}

/// A port of 127.0.0.1 that nobody listens on now.
std::uint16_t FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        throw std::runtime_error{"no socket to find a free port with"};
    // The zeroed address leaves the port at 0, which asks the system to choose a free one when the
    // socket is bound.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname reads back the port that the system chose, and runs only if bind succeeded. The
    // outcome is kept in a variable so that the socket is closed before a failure is thrown.
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Closing gives the port up again, so that the sign-in can listen there. It is not reserved
    // from here on, so a caller should use it soon.
    close(probe);
    if (!bound)
        throw std::runtime_error{"no free port on 127.0.0.1"};
    // The port is held in network byte order. Port 8080 is 0x1F90; read without the conversion on
    // a little-endian machine it would come out as 0x901F, which is 36895.
    return ntohs(address.sin_port);
}

TEST(AccountFlow, AgainstTheServicesTheSignInListensAtTheRegisteredPortAndOpensTheNamedBrowser)
{
    const Platform::TemporaryFolder data;
    const auto opened = data.Path() / "opened.txt";
    const std::string redirectUri = fmt::format("http://127.0.0.1:{}/oauth/callback", FreePort());
    // The shell takes the word "browser" as its $0, so the page address that is appended to the
    // command arrives as $1. printf %s writes it to opened.txt exactly as given, with no newline
    // at the end.
    AccountRun run{data, [&](ServiceSettings& services) {
                       services.account.redirectUri = redirectUri;
                       // A browser that only notes the page, which the test then fills in as a person would.
                       services.browser = {"/bin/sh", "-c", "printf %s \"$1\" > '" + opened.string() + "'", "browser"};
                   }};
    run.Host<Account::IUserTypeManager>().SetUserType(Account::UserType::Student);
    // Not awaited here: the sign-in can end only after the test has filled in the page and
    // delivered the redirect below.
    const auto signedIn = run.Host<Account::LoginAccess::ILoginAccessController>().Login({});
    // The shell creates the file empty before printf writes to it, so existing is not enough and
    // the size must be above 0. The error_code overload keeps a file that is not there yet from
    // throwing.
    ASSERT_TRUE(run.InRealTime([&] {
        std::error_code missing;
        const auto size = std::filesystem::file_size(opened, missing);
        return !missing && size > 0;
    }));
    // With a browser named in the settings, the page must not also be opened through the device.
    EXPECT_THAT(run.session.device.openedUrls, testing::IsEmpty());
    const std::string page = Engine::Files().Read(opened.string());
    EXPECT_EQ(Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri"), redirectUri);

    Account::Testing::PlainBrowser person{run.session};
    // The person's browser stops at the redirect and hands it back, so the test can look at the
    // address before sending it on.
    const auto redirect = person.SignIn(page, redirectUri, "noor", "wooden-box-x");
    // The failure message leaves the query out, because the query carries the sign-in code.
    ASSERT_TRUE(redirect.starts_with(redirectUri + "?")) << SignIn::WithoutQuery(redirect);
    // The answer of 200 comes from the sign-in's own listener, which shows that it listens at the
    // registered port.
    EXPECT_EQ(person.Send({.url = redirect}).status, 200);
    ASSERT_TRUE(run.InRealTime([&] { return signedIn.IsDone(); }));
    EXPECT_EQ(signedIn.Result()->Id(), "9c4e7d10-student-noor");
}

TEST(AccountFlow, AgainstTheServicesARedirectRegisteredAtLocalhostFailsTheSignInAtOnceAndSaysWhatToRegister)
{
    const Platform::TemporaryFolder data;
    AccountRun run{
        data, [](ServiceSettings& services) { services.account.redirectUri = "http://localhost:8123/oauth/callback"; }};
    run.Host<Account::IUserTypeManager>().SetUserType(Account::UserType::Student);
    // Settle turns the failure into a result with an error member, so the test can inspect it as a
    // value.
    const auto signedIn = Engine::Settle(run.Host<Account::LoginAccess::ILoginAccessController>().Login({}));
    ASSERT_TRUE(run.InRealTime([&] { return signedIn.IsDone(); }));
    EXPECT_TRUE(signedIn.Result().error);
    // No page was opened, so the sign-in failed before the person was asked for anything.
    EXPECT_THAT(run.session.device.openedUrls, testing::IsEmpty());
    EXPECT_TRUE(std::ranges::any_of(run.session.log, [](const auto& line) {
        return line.text.find("registers the redirect at http://localhost:8123/oauth/callback, where the sign-in "
                              "cannot listen") != std::string::npos;
    }));
}

TEST(AccountFlow, AgainstTheServicesALaunchLinkReachesTheLinkListenerAndAForwardedRedirectEndsTheSignIn)
{
    const Platform::TemporaryFolder data;
    const std::string stale = "http://127.0.0.1:9/oauth/callback?code=stale-code&state=1";
    // The third argument is the link that the program is launched with. No sign-in is waiting at
    // that moment, which is why the link can only be reported and dropped.
    AccountRun run{data, [](ServiceSettings&) {}, stale};
    // Searches the whole log as it stands at each call, so the same lambda serves for the launch
    // and for the end of the test.
    const auto heard = [&](std::string_view text) {
        return std::ranges::any_of(run.session.log,
                                   [&](const auto& line) { return line.text.find(text) != line.text.npos; });
    };
    EXPECT_TRUE(heard("DeepLinkListener.URLOpened: a redirect came to http://127.0.0.1:9/oauth/callback"));
    EXPECT_TRUE(heard("A sign-in redirect link came while no sign-in waited"));
    // The log may name the address of the redirect but not the code in its query.
    EXPECT_FALSE(heard("stale-code"));

    // The redirect that a second start of the program hands over reaches the sign-in that waits.
    const Platform::LinkReceiver links{data.Path()};
    run.Host<Account::IUserTypeManager>().SetUserType(Account::UserType::Teacher);
    const auto signedIn = run.Host<Account::LoginAccess::ILoginAccessController>().Login({});
    // No browser is named in the settings here, so the page is opened through the device and read
    // from its list.
    ASSERT_TRUE(run.InRealTime([&] { return !run.session.device.openedUrls.empty(); }));
    const std::string page = run.session.device.openedUrls.back();
    // The program picks its redirect address itself in this run, so the test reads it from the
    // page instead of fixing it beforehand.
    const auto redirectUri = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri").value_or("");
    Account::Testing::PlainBrowser person{run.session};
    const auto redirect = person.SignIn(page, redirectUri, "ada", "counting-stars");
    ASSERT_TRUE(Platform::ForwardLink(data.Path(), redirect));
    ASSERT_TRUE(run.InRealTime([&] { return signedIn.IsDone(); }));
    EXPECT_EQ(signedIn.Result()->UserName(), "Ada Quill");
    // The same rule as for the stale link holds for a code that did complete a sign-in: it must
    // not be in the log.
    EXPECT_FALSE(heard(Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(redirect)), "code").value_or("?")));
}

TEST(AccountFlow, TheHostsStoreIsItsOwnReadableByTheUserAloneAndOutsideTheReportedFolder)
{
    const Platform::TemporaryFolder data;
    {
        AccountRun run{data};
        run.SignIn(Account::UserType::Student);
        // The game's code that asks for the store gets its own, not the host's.
        EXPECT_EQ(run.Host<Yarv::Persistence::IFullDataStorage>().ToString(), "app");
        // The frames stepped after this call let the write finish before the file is looked for.
        run.Host<Glimmerax::AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(5);
    }
    const auto file = data.Path() / "account" / "account.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::stringstream text;
    text << std::ifstream{file}.rdbuf();
    EXPECT_THAT(text.str(), testing::HasSubstr("LoginAccess.Save"));
    // The mask keeps only the bits of group and others. Mode 0600 masked with 0077 gives 0 and
    // passes, while 0640 leaves 0040 and fails.
    EXPECT_EQ(std::filesystem::status(file).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // A store damaged on disk: the host starts all the same, signed out, and keeps the damaged file.
    std::ofstream{file} << R"({"dataKeys":["LoginAccess.Save")";
    AccountRun restarted{data};
    EXPECT_FALSE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
    // A new store is written before the check, so the damaged file must have been set aside under
    // its own name and not overwritten.
    restarted.Host<Glimmerax::AccountServices::Storage::IDataStorageManager>().PersistChanges();
    restarted.session.StepFrames(5);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
}

/// What a program killed now leaves for its next start: the data folder as it lies on the disk, with none of the saves
/// that an orderly quit would still write.
void CopyAsAKillLeavesIt(const Platform::TemporaryFolder& from, const Platform::TemporaryFolder& to)
{
    // The target folder exists already, so the contents are merged into it and files of the same
    // name are replaced. Callers copy while the program is still running; after an orderly quit
    // the copy would hold its last saves too.
    std::filesystem::copy(from.Path(), to.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST(AccountFlow, AProgramKilledBeforeThePupilHasAProfileOrRightAfterASignOutStartsWithoutAnError)
{
    const Platform::TemporaryFolder data;
    const Platform::TemporaryFolder afterTheSignIn;
    const Platform::TemporaryFolder afterTheSignOut;
    std::string studentId;
    {
        AccountRun run{data};
        const auto student = run.SignIn(Account::UserType::Student);
        ASSERT_TRUE(student);
        studentId = student->Id();
        // The host's store is written before the login scene has given the pupil a profile, as when the window
        // loses its focus.
        run.Host<Glimmerax::AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(2);
        CopyAsAKillLeavesIt(data, afterTheSignIn);
        // PersistChanges is not called after this. The store on disk still holds the login written
        // above, so the signed-out start at the end holds only if Logout has the store written
        // within the two frames that follow.
        run.session.Await(run.Host<Account::LoginAccess::ILoginAccessController>().Logout({}, false));
        run.session.StepFrames(2);
        CopyAsAKillLeavesIt(data, afterTheSignOut);
    }
    {
        AccountRun restarted{afterTheSignIn};
        auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
        ASSERT_TRUE(login.LoggedIn());
        EXPECT_EQ(login.CurrentUser()->Id(), studentId);
        // The pupil has no profile on this device yet, so the login scene asks who plays again.
        EXPECT_TRUE(restarted.session.RunUntil([&] { return restarted.session.Logged("PlayUserTypeSelection"); }, 5));
        EXPECT_THAT(Problems(restarted.session), testing::IsEmpty());
    }
    AccountRun restarted{afterTheSignOut};
    EXPECT_FALSE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
}

TEST(AccountFlow, TheHostKeepsItsLogTellsCrashReportsWhoPlaysAndTellsTeachersOfUpdatesInTheMainMenu)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data};
    auto& scenes = Engine::Scenes();
    // The container of the login scene must not have the notifier. The same lookup is made again
    // in the main menu, where it must succeed.
    EXPECT_FALSE(scenes.Active().GetContainer().TryResolve<Account::UpdateNotifier::AppUpdateNotifierViewController>());
    // A cast to a reference throws if the host has bound another type, so a wrong binding fails
    // the test here. The reference then follows the live object, whose values change with the
    // sign-in.
    const auto& metadata = dynamic_cast<const Account::Diagnostics::LoggedCrashReportMetadata&>(
        run.Host<Account::Diagnostics::ICrashReportMetadata>());
    EXPECT_EQ(metadata.Value("userid"), "none");

    const auto teacher = run.SignIn(Account::UserType::Teacher);
    ASSERT_TRUE(teacher);
    EXPECT_EQ(metadata.Value("userid"), teacher->Id());
    EXPECT_EQ(metadata.Value("usertype"), "Teacher");
    run.session.Await(run.Host<Account::IUserPlaySessionManager>().Start());
    ASSERT_TRUE(run.Reaches(Account::SceneNames::MainMenu));
    EXPECT_TRUE(scenes.Active().GetContainer().TryResolve<Account::UpdateNotifier::AppUpdateNotifierViewController>());

    // The log is in the folder that a report zips; the host's store, with the session in it, is not.
    run.session.StepFrames(5);
    // The log lies in the "data" subfolder, while the host's store lies beside it in "account".
    // The report is built from the first only.
    const auto log = data.Path() / "data" / "debugger.log";
    ASSERT_TRUE(std::filesystem::exists(log));
    std::stringstream text;
    text << std::ifstream{log}.rdbuf();
    EXPECT_THAT(text.str(), testing::HasSubstr("Crash report metadata userid: " + teacher->Id()));
    const auto archive = run.Host<Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder>().GetData();
    // A zip archive stores the names of its entries uncompressed, so they can be searched for in
    // the raw bytes even where the contents are packed.
    EXPECT_THAT(archive.archive, testing::HasSubstr("debugger.log"));
    EXPECT_THAT(archive.archive, testing::Not(testing::HasSubstr("account.json")));
    EXPECT_THAT(Problems(run.session), testing::IsEmpty());
}

TEST(AccountFlow, AgainstTheServicesAPupilsProfileLeftOnTheDeviceSignedOutStartsTheProgramQuietly)
{
    // The pupil's profile stays on the device, without an avatar, as when the avatar menu was left, while nobody is
    // signed in: after a refused refresh, or once a teacher has been chosen on the device, whose start does not load
    // a pupil's session.
    const struct {
        const char* how;
        // Ends the pupil's session in a run that is still going. What it leaves in the folder is
        // what the second run starts from.
        std::function<void(AccountRun&)> signOut;
    } cases[] = {
        {"a refused refresh",
         [](AccountRun& run) {
             auto& oAuth = run.Host<Account::Backend::OAuth::IOAuthManager>();
             const auto token = *oAuth.CurrentToken();
             Account::Backend::OAuth::AuthorizationToken stale{token.AccessToken().Reveal(), 1,
                                                               "a-refresh-token-the-server-never-gave",
                                                               token.ScopeText(), token.TokenType()};
             stale.SetIssuedAt(Account::Backend::OAuth::LocalTicksNow());
             oAuth.SetCurrentToken(stale);
             Engine::Application::FocusChanged().Raise(false);
             run.session.RunFor(11);
             Engine::Application::FocusChanged().Raise(true);
             // The refresh is refused by a server, so the sign-out is waited for in real time
             // before the run may be closed.
             EXPECT_TRUE(
                 run.InRealTime([&] { return !run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn(); }));
         }},
        {"a teacher chosen",
         [](AccountRun& run) { run.Host<Account::IUserTypeManager>().SetUserType(Account::UserType::Teacher); }},
    };
    // Each case has a folder of its own, and c.how is added to the checks to tell which case
    // failed.
    for (const auto& c : cases) {
        const Platform::TemporaryFolder data;
        std::string id;
        {
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            const auto pupil = run.SignInAndPlay("ivy", "two-paper-kites");
            ASSERT_TRUE(pupil) << c.how;
            id = pupil->Id();
            c.signOut(run);
            // Stores the signed-out state before the block ends the run, so that the next start
            // finds the profile without a login.
            run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        }
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        auto& profiles = run.Host<ISyncProfileManager>();
        ASSERT_TRUE(profiles.Get(id)) << c.how;
        EXPECT_TRUE(run.session.Logged("===> Setting default values for profile")) << c.how;
        auto& synchronizers = run.Host<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        // The choices come, to sign in again, once the profile's synchronisation has settled.
        EXPECT_TRUE(run.InRealTime([&] {
            // The synchronizer may not exist yet on an early poll, so it is tested before use. The
            // order of the conditions also means that the screen is looked up only once
            // synchronisation has ended.
            const auto synchronizer = synchronizers.Get(*profiles.Get(id));
            return synchronizer && !synchronizer->IsSynchronizing() &&
                   Glimmerax::Testing::ScreenOf("UserTypeSelection").Find("student").Visible();
        })) << c.how;

        EXPECT_FALSE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn()) << c.how;
        // The texts are collected instead of being checked one by one, so a failure prints all
        // unexpected errors and exceptions together.
        std::vector<std::string> failures;
        for (const auto& message : run.session.log) {
            if ((message.type == Engine::LogType::Exception || message.type == Engine::LogType::Error) &&
                message.text.find("file does not exist") == std::string::npos)
                failures.push_back(message.text);
        }
        EXPECT_THAT(failures, testing::IsEmpty()) << c.how;
        // Nothing that needs a signed-in user went to the user backend.
        for (const auto& [request, response] : run.network.Exchanges())
            EXPECT_EQ(Glimmerax::Testing::Wiretap::RouteOf(request).find("/api/v2/"), std::string::npos) << c.how;
    }
}

} // namespace
} // namespace Hosts
