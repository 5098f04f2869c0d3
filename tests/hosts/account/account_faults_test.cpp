#include "account/app/host_storage.h"
#include "account/session/login_access_multiplexer.h"
#include "account/signin/oauth_manager_interface.h"
#include "engine/io/files.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/storage/serializors.h"
#include "foundation/views/spinner.h"
#include "game/host/app_context_service_layer.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/hosts/account/account_run.h"
#include "tests/hosts/account/account_sign_in.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/support/fixture_lock.h"
#include "tests/support/plain_browser.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Testing::RequestFault;
using Testing::Wiretap;
using namespace FaultSweep;

/// Pupils of the local services. The tests run side by side against one set of services and one cloud, so each
/// sweep signs in a pupil of its own: what one pupil's cloud holds changes which requests a flow makes.
constexpr Person Wren{"student", "wren", "soft-wool-7", "3d07-student-wren"};
constexpr Person Tomas{"student", "tomas", "green-kite-2", "3d02-student-tomas"};
constexpr Person Ria{"student", "ria", "paper-boat-1", "3d01-student-ria"};
constexpr Person Kofi{"student", "kofi", "round-moon-3", "3d03-student-kofi"};
constexpr Person Otto{"student", "otto", "sand-castle-10", "3d10-student-otto"};
constexpr Person Nia{"student", "nia", "striped-sock-9", "3d09-student-nia"};
constexpr Person Lumi{"student", "lumi", "night-owl-11", "3d11-student-lumi"};
/// A teacher with a class of their own, which nobody imports here.
constexpr Person Ulla{"teacher", "ulla", "paper-crane", "1e00-teacher-ulla"};
/// A parent with a class of their child's.
constexpr Person Mo{"parent", "mo", "kitchen-table", "27a9c3e1-parent-mo"};

const std::string SigningIn = "Signing in | Finish signing in in the browser window, then come back here.";
const std::string NoConnection = "Sign in | There is no internet connection. Check the connection and try again.";
const std::string SomethingWrong = "Sign in | Something went wrong. Please try again in a moment.";

/// Whether a request sets up the pupil's profile once the sign-in knows the pupil: their classes, their token for the
/// cloud, and their blobs.
bool SetsUpTheProfile(const std::string& route, const Person& pupil)
{
    return route.find("/storage/") != std::string::npos || route.find("/groups") != std::string::npos ||
           route.find(std::string{"/profiles/"} + pupil.id) != std::string::npos;
}

/// Signs the person in once cleanly, then once for each fault at each of the chosen requests of that sign-in.
void SweepTheSignIn(const Person& person, const std::function<bool(const std::string&)>& chosen)
{
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        const auto since = clean.network.Exchanges().size();
        BrowserSignIn signIn{clean, person};
        ASSERT_TRUE(signIn.Run()) << signIn.Where();
        ASSERT_TRUE(signIn.PastTheSignIn()) << signIn.Where();
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 3, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        bool signedIn = false;
        {
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            run.network.Spoil(route, occurrence, fault);
            BrowserSignIn signIn{run, person};
            ASSERT_TRUE(signIn.Run()) << what << ": the sign-in never ends, " << signIn.Where();
            // Requests that only a first sign-in makes, such as the first save of a profile in the cloud, do
            // not come once the pupil has one.
            met = run.network.SpoiledRequestCame();
            auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
            if (signIn.Failed()) {
                // The logging-in dialog waits beneath a failure of the sign-in until that is answered; a failure
                // to set up the pupil's profile comes after it has gone.
                auto texts = DialogTexts();
                EXPECT_THAT(texts.back(), testing::AnyOf(NoConnection, SomethingWrong)) << what;
                texts.pop_back();
                EXPECT_THAT(texts, testing::Each(SigningIn)) << what;
                run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
                EXPECT_TRUE(signIn.Steps([] { return DialogTexts().empty() && !ASpinnerShows(); }))
                    << what << ", " << signIn.Where();
                EXPECT_TRUE(signIn.Steps([&] { return ScreenOf("UserTypeSelection").Find(person.choice).Visible(); }))
                    << what << ": the choices come back, " << signIn.Where();
                EXPECT_FALSE(ScreenOf("UserTypeSelection").Find("overlay").Visible()) << what;
                EXPECT_FALSE(login.LoggedIn()) << what;
            } else {
                EXPECT_TRUE(signIn.PastTheSignIn()) << what << ", " << signIn.Where();
                if (std::string_view{person.choice} != "student")
                    EXPECT_EQ(Engine::Scenes().Active().Name(), Account::SceneNames::MainMenu) << what;
            }
            signedIn = login.LoggedIn();
            if (signedIn) {
                ASSERT_TRUE(login.CurrentUser()) << what;
                EXPECT_EQ(login.CurrentUser()->Id(), person.id) << what;
            } else {
                EXPECT_FALSE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken())
                    << what << ": no token stands without its user";
            }
            run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
            run.session.StepFrames(5);
        }
        // The next start finds the session that the sign-in left, whole, or none.
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
        EXPECT_EQ(login.LoggedIn(), signedIn) << what;
        if (login.LoggedIn()) {
            ASSERT_TRUE(login.CurrentUser()) << what;
            EXPECT_EQ(login.CurrentUser()->Id(), person.id) << what;
            EXPECT_TRUE(restarted.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
        }
    });
}

TEST(AccountFaults, AFaultAtEachRequestOfAPupilsSignInIsToldAndLeavesTheSessionWholeOrNoneAndTheChoicesFree)
{
    // The servers' check, the token and who signed in.
    SweepTheSignIn(Wren, [](const std::string& route) { return !SetsUpTheProfile(route, Wren); });
}

TEST(AccountFaults, AFaultAtEachRequestThatSetsUpAPupilsProfileIsToldAndLeavesThePupilSignedOutOrPlaying)
{
    SweepTheSignIn(Tomas, [](const std::string& route) { return SetsUpTheProfile(route, Tomas); });
}

TEST(AccountFaults, AFaultAtEachRequestOfATeachersSignInIsToldAndLeavesTheSessionWholeOrNoneAndTheChoicesFree)
{
    // The servers' check, the token, who signed in and their classes, on to the main menu.
    SweepTheSignIn(Ulla, [](const std::string&) { return true; });
}

TEST(AccountFaults, AFaultAtEachRequestOfAParentsSignInIsToldAndLeavesTheSessionWholeOrNoneAndTheChoicesFree)
{
    // The servers' check, the token, who signed in and their classes, on to the main menu as a teacher goes.
    SweepTheSignIn(Mo, [](const std::string&) { return true; });
}

int Stars()
{
    return Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>().CurrentBundle().Stars();
}

TEST(AccountFaults, AFaultAtEachRequestOfAPupilsSignOutKeepsEveryStarAndLeavesTheSessionWholeOrNone)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay(Ria.username, Ria.password));
    Autoplay::PlayThrough player{run.session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    player.WinLevel(first, Levels::Prove(*first.level));
    const int stars = Stars();
    ASSERT_GE(stars, 3);
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    // The pupil signs out where the login scene shows who is signed in, once its check of the pupil has ended: until
    // then its spinner keeps a person's taps from the status menu.
    const auto toTheLoginScene = [&run] {
        run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
        return run.Reaches(Account::SceneNames::LoginAccess) && StepUntil(run, [] { return !ASpinnerShows(); });
    };
    ASSERT_TRUE(toTheLoginScene());

    const auto since = run.network.Exchanges().size();
    const auto clean = login.Logout({}, false);
    ASSERT_TRUE(StepUntil(run, [&] { return clean.IsDone(); }));
    ASSERT_FALSE(login.LoggedIn());
    // The sign-out quits the play and loads the login scene anew while it goes on.
    run.session.RunFor(3);
    const auto requests = RequestsSince(run.network, since);
    ASSERT_TRUE(Swept(requests, 2)) << "the profile's synchronisation";

    std::set<std::string> unmet;
    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        ASSERT_TRUE(run.SignInAndPlay(Ria.username, Ria.password)) << what;
        EXPECT_GE(Stars(), stars) << what << ": every star is back";
        ASSERT_TRUE(toTheLoginScene()) << what;
        run.network.Spoil(route, occurrence, fault);
        const auto signedOut = Engine::Settle(login.Logout({}, false));
        ASSERT_TRUE(StepUntil(run, [&] { return signedOut.IsDone(); })) << what << ": the sign-out never ends";
        run.session.RunFor(3);
        // What the sign-out asks the cloud depends on what it holds by then: only the first one reads the
        // profile's metadata, which the device has from then on. A fault that no request met must not fall on
        // the next sign-in instead.
        met = run.network.SpoiledRequestCame();
        run.network.StopSpoiling();
        if (!met)
            unmet.insert(route);
        // The login scene that the sign-out loads checks the session anew over the network, behind its spinner.
        EXPECT_TRUE(StepUntil(run, [] { return !ASpinnerShows(); }))
            << what << ": a spinner stays up in " << Engine::Scenes().Active().Name()
            << (login.LoggedIn() ? ", signed in" : ", signed out");
        if (login.LoggedIn()) {
            EXPECT_TRUE(login.CurrentUser()) << what;
            EXPECT_TRUE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
            EXPECT_TRUE(SessionSaved(data)) << what;
            const auto again = login.Logout({}, false);
            ASSERT_TRUE(StepUntil(run, [&] { return again.IsDone(); })) << what;
            run.session.RunFor(3);
        } else {
            EXPECT_FALSE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
            EXPECT_FALSE(SessionSaved(data)) << what;
        }
        ASSERT_TRUE(run.Reaches(Account::SceneNames::LoginAccess)) << what;
    });
    if (testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(run.SignInAndPlay(Ria.username, Ria.password));
    EXPECT_GE(Stars(), stars);
    // Every sign-out compares the profile with the cloud. What else it asks depends on the cloud and on what the
    // first sign-in still had under way when the clean sign-out began.
    EXPECT_THAT(unmet, testing::Each(testing::Not(testing::HasSubstr("/storage/meta/"))));
    testing::Test::RecordProperty("requests met", static_cast<int>(requests.size() - unmet.size()));
}

TEST(AccountFaults, AnotherSynchronisationOfAReturningPupilWhileTheLoginSceneChecksThemLeavesNoSpinnerUp)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay(Otto.username, Otto.password));
    // Every synchronisation of a profile first looks at the cloud's state of it.
    const auto& exchanges = run.network.Exchanges();
    const auto peek = std::ranges::find_if(exchanges, [&](const Wiretap::Exchange& exchange) {
        const std::string route = run.network.Route(exchange.request);
        return route.starts_with("GET ") && route.find("/storage/meta/") != std::string::npos &&
               route.ends_with("/state");
    });
    ASSERT_NE(peek, exchanges.end());
    // Back at the login scene, which synchronises the returning pupil's profile behind its spinner while the cloud
    // keeps it waiting ...
    bool checking = false;
    const auto listening = Engine::Log::MessageReceived().Subscribe([&checking](const Engine::LogMessage& message) {
        checking = checking || message.text.starts_with("===> user is already logged in");
    });
    run.network.Spoil(run.network.Route(peek->request), 1, RequestFault{RequestFault::Kind::NoAnswer}, 100);
    run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
    ASSERT_TRUE(StepUntil(run, [&] { return checking && run.network.Outstanding() > 0; }));
    run.session.RunFor(1);
    ASSERT_TRUE(ASpinnerShows());
    run.network.StopSpoiling();
    // ... when another synchronisation of it begins, as one on resume or a sign-out's does, and cuts that one short.
    auto& profiles = run.Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto again = profiles.Synchronize(profiles.Current());
    EXPECT_TRUE(StepUntil(run, [&] { return again.IsDone() && !ASpinnerShows(); }));
    EXPECT_TRUE(StepUntil(run, [] { return Shows("WelcomeBack"); }));
    EXPECT_TRUE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
}

TEST(AccountFaults, AFaultAtEachRequestOfARefreshOnResumeKeepsTheSessionUnlessTheServerRefusesIt)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay(Kofi.username, Kofi.password));
    const int stars = Stars();
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    auto& oAuth = run.Host<Account::Backend::OAuth::IOAuthManager>();
    const auto sleepUntilItRunsOut = [&] { return run.SleepUntilTheTokenRunsOut(); };
    const auto refreshed = [&](const std::string& before) {
        return oAuth.CurrentToken() && oAuth.CurrentToken()->AccessToken().Reveal() != before &&
               oAuth.CurrentToken()->ExpiresIn() > 1;
    };

    const auto since = run.network.Exchanges().size();
    const auto clean = sleepUntilItRunsOut();
    ASSERT_TRUE(StepUntil(run, [&] { return refreshed(clean); }));
    run.session.RunFor(1);
    const auto requests = RequestsSince(run.network, since);
    ASSERT_TRUE(Swept(requests, 1));

    int tokenFaultsMet = 0;
    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        if (!login.LoggedIn())
            ASSERT_TRUE(run.SignInAndPlay(Kofi.username, Kofi.password)) << what;
        run.network.Spoil(route, occurrence, fault);
        const auto before = sleepUntilItRunsOut();
        // The refresh always asks for a token; what the checks after it ask the cloud depends on what the cloud
        // holds by then, so such a request may not come again.
        if (!StepUntil(run, [&] { return run.network.SpoiledRequestCame(); })) {
            ASSERT_FALSE(route.ends_with("/token")) << what << ": the refresh asked for no token";
            run.network.StopSpoiling();
            StepUntil(run, [&] { return refreshed(before); });
            return;
        }
        met = true;
        tokenFaultsMet += route.ends_with("/token") ? 1 : 0;
        // Past the request's time limit, and the check's.
        StepUntil(run, [] { return false; });
        const bool refused = route.ends_with("/token") && fault.kind == RequestFault::Kind::Status &&
                             (fault.status == 400 || fault.status == 401);
        EXPECT_NE(login.LoggedIn(), refused) << what << ": only a refusal ends the session";
        EXPECT_FALSE(ASpinnerShows()) << what;
        if (login.LoggedIn()) {
            ASSERT_TRUE(login.CurrentUser()) << what;
            EXPECT_EQ(login.CurrentUser()->Id(), Kofi.id) << what;
            ASSERT_TRUE(oAuth.CurrentToken()) << what;
            EXPECT_TRUE(SessionSaved(data)) << what;
        } else {
            EXPECT_FALSE(oAuth.CurrentToken()) << what;
            EXPECT_FALSE(SessionSaved(data)) << what;
            ASSERT_TRUE(run.SignInAndPlay(Kofi.username, Kofi.password)) << what;
            EXPECT_GE(Stars(), stars) << what << ": every star is back";
        }
    });
    EXPECT_GT(tokenFaultsMet, 0);
}

/// The pupil's token ran out while the program was closed: the saved session holds it so.
void RunOutTheToken()
{
    using namespace Account::Backend::OAuth;
    constexpr LocalTicks TwoHours = 2LL * 3600 * 10'000'000;
    auto& oAuth = AccountRun::Host<IOAuthManager>();
    const auto& token = *oAuth.CurrentToken();
    AuthorizationToken ranOut{token.AccessToken().Reveal(), 60, token.RefreshToken().Reveal(), token.ScopeText(),
                              token.TokenType()};
    ranOut.SetIssuedAt(LocalTicksNow() - TwoHours);
    oAuth.SetCurrentToken(ranOut);
    const Account::LoginAccess::LoginAccessState state{
        ranOut, AccountRun::Host<Account::LoginAccess::ILoginAccessController>().CurrentUser()};
    AccountRun::Host<Account::AccountDataStorage>().SetString(
        Account::LoginAccess::LoginAccessController::SaveKey,
        Yarv::Persistence::JsonSerializor{}.Serialize(ToJson(state)));
    AccountRun::Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
}

/// The login scene has come to rest after its check of a returning pupil: it welcomes them back, gives the choices, or
/// tells something.
bool TheCheckSettled()
{
    if (ASpinnerShows())
        return false;
    return !DialogTexts().empty() || Shows("WelcomeBack") ||
           (Shows("UserTypeSelection") && ScreenOf("UserTypeSelection").Find("student").Visible() &&
            !ScreenOf("UserTypeSelection").Find("overlay").Visible());
}

/// Whether a request of the login scene's check refreshes the session: the token, and the first look at who signed in
/// with it. The synchronisation of the profile after it asks for the profile's token for the cloud, and for the pupil
/// again.
bool RefreshesTheSession(const std::string& route, int occurrence)
{
    return (route.starts_with("POST ") && route.ends_with("/token")) ||
           (route.ends_with("/profiles/me") && occurrence == 1);
}

/// From where the login scene's check left the pupil into the game: welcomed back, or signed in anew from the choices.
testing::AssertionResult IntoTheGame(AccountRun& run, const Person& pupil)
{
    if (Shows("WelcomeBack")) {
        // The menu comes in with an animation, which takes the taps meanwhile.
        run.session.RunFor(1);
        run.session.Click(ScreenOf("WelcomeBack").Find("launch"));
    } else if (BrowserSignIn signIn{run, pupil}; !signIn.Run() || !signIn.PastTheSignIn()) {
        return testing::AssertionFailure() << "not signed in again: " << signIn.Where();
    }
    if (auto inTheGame = run.Reaches(Algebra::SceneNames::Title, 20); !inTheGame)
        return inTheGame;
    run.session.RunFor(3);
    return testing::AssertionSuccess();
}

/// A pupil who has won a level starts the program again with a token that ran out while it was closed, once cleanly and
/// then once for each fault at each of the chosen requests of the login scene's check.
void SweepTheLoginCheck(const Person& pupil, const std::function<bool(const std::string&, int)>& chosen)
{
    const Testing::FixtureLock lock{pupil.username};
    const Platform::TemporaryFolder data;
    {
        AccountRun first{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(SignInAndPlayAfresh(first, pupil));
        WinTheNextLevel(first.session);
        ASSERT_EQ(LevelsWon(), 1);
        first.session.RunFor(3);
        RunOutTheToken();
    }
    Requests requests;
    {
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(StepUntil(clean, TheCheckSettled));
        ASSERT_TRUE(Shows("WelcomeBack")) << BrowserSignIn{clean, pupil}.Where();
        requests = RequestsSince(clean.network, 0);
        ASSERT_TRUE(IntoTheGame(clean, pupil));
        EXPECT_EQ(LevelsWon(), 1);
        RunOutTheToken();
    }
    ASSERT_TRUE(Swept(requests, 2, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        AccountRun run{data, AccountRun::Mode::AgainstTheServices,
                       [&](AccountRun& starting) { starting.network.Spoil(route, occurrence, fault); }};
        ASSERT_TRUE(StepUntil(run, TheCheckSettled))
            << what << ": the check never ends, " << BrowserSignIn{run, pupil}.Where();
        met = run.network.SpoiledRequestCame();
        run.network.StopSpoiling();
        EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the check tells nothing";
        // The session stays as it was: a check that could not refresh it gives the choices, for the pupil to sign in
        // anew; one that only failed to synchronise the profile welcomes the pupil back.
        EXPECT_EQ(Shows("WelcomeBack"), !RefreshesTheSession(route, occurrence))
            << what << ", " << BrowserSignIn{run, pupil}.Where();
        auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
        EXPECT_TRUE(login.LoggedIn()) << what;
        ASSERT_TRUE(login.CurrentUser()) << what;
        EXPECT_EQ(login.CurrentUser()->Id(), pupil.id) << what;
        EXPECT_TRUE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
        EXPECT_TRUE(SessionSaved(data)) << what;
        ASSERT_TRUE(IntoTheGame(run, pupil)) << what;
        EXPECT_EQ(LevelsWon(), 1) << what << ": the star is kept";
        RunOutTheToken();
    });
}

TEST(AccountFaults, AFaultAtTheRefreshOfTheLoginScenesCheckOfAReturningPupilGivesTheChoicesAndKeepsTheSession)
{
    SweepTheLoginCheck(Nia, RefreshesTheSession);
}

TEST(AccountFaults, AFaultAtEachRequestOfTheSynchronisationAfterTheLoginScenesCheckWelcomesThePupilBackWithTheStar)
{
    SweepTheLoginCheck(
        Lumi, [](const std::string& route, int occurrence) { return !RefreshesTheSession(route, occurrence); });
}
} // namespace
} // namespace Hosts
