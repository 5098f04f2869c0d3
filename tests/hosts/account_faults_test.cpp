/*
 * Replays sign-in, sign-out and token refresh against the services with one request spoiled at a
 * time, and checks what the person sees and which session is left. Each test first runs the flow
 * cleanly and records its requests as pairs of route and occurrence. It then repeats the flow for
 * each fault that FaultsAt gives for each chosen pair, arming the fault through Spoil just before
 * the step it is meant for. The sign-in tests share one sweep, which takes a new folder for each
 * fault and restarts on it. The sign-out and refresh tests keep a single run throughout, so each
 * round has to leave a state from which the next can start.
 */
#include "account/session/login_access_multiplexer.h"
#include "account/signin/oauth_manager_interface.h"
#include "engine/io/files.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/views/spinner.h"
#include "game/host/app_context_service_layer.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/hosts/account_run.h"
#include "tests/hosts/account_sign_in.h"
#include "tests/hosts/fault_sweep.h"
#include "tests/support/plain_browser.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Testing::RequestFault;
using Testing::Wiretap;
using namespace FaultSweep;

constexpr const char* Pupil = "noor";
constexpr const char* PupilPassword = "wooden-box-x";
constexpr const char* PupilId = "9c4e7d10-student-noor";
// The sweep looks up the person's choice among the controls of UserTypeSelection and compares the
// id with that of the signed-in user. The pupil's id also helps to sort requests, in
// SetsUpTheProfile.
constexpr Person ThePupil{"student", Pupil, PupilPassword, PupilId};
/// A teacher with a class of their own, which nobody imports here.
constexpr Person TheTeacher{"teacher", "ulla", "paper-crane", "1e00-teacher-ulla"};

// These texts are compared whole, title and message together, so a change of wording in the app
// has to be made here too.
const std::string SigningIn = "Signing in | Finish signing in in the browser window, then come back here.";
const std::string NoConnection = "Sign in | There is no internet connection. Check the connection and try again.";
const std::string SomethingWrong = "Sign in | Something went wrong. Please try again in a moment.";

/// Whether a request sets up the pupil's profile once the sign-in knows the pupil: their classes, their token for the
/// cloud, and their blobs.
bool SetsUpTheProfile(const std::string& route)
{
    // Any one of the three parts is enough, wherever it stands in the route. A profile route
    // counts only with this pupil's id straight after "/profiles/"; one with another id does not.
    return route.find("/storage/") != std::string::npos || route.find("/groups") != std::string::npos ||
           route.find(std::string{"/profiles/"} + PupilId) != std::string::npos;
}

/// Signs the person in once cleanly, then once for each fault at each of the chosen requests of that sign-in.
void SweepTheSignIn(const Person& person, const std::function<bool(const std::string&)>& chosen)
{
    std::vector<std::pair<std::string, int>> requests;
    {
        // Declared before the run, so it is destroyed after it: the folder outlives the app that
        // writes to it.
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        // Counted once the app is up, so that requests made while it starts stay out of the sweep.
        const auto since = clean.network.Exchanges().size();
        BrowserSignIn signIn{clean, person};
        ASSERT_TRUE(signIn.Run()) << signIn.Where();
        ASSERT_TRUE(signIn.PastTheSignIn()) << signIn.Where();
        requests = RequestsSince(clean.network, since);
    }
    std::erase_if(requests, [&](const auto& request) { return !chosen(request.first); });
    // Without a lower bound, a filter that matches nothing would leave the loops empty and the
    // test would pass without trying a fault.
    ASSERT_GE(requests.size(), 3u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    int met = 0;
    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = route + " #" + std::to_string(occurrence) + ": " + fault.Describe();
            // A new folder for each fault keeps one round's session out of the next. It stands
            // outside the inner block because the restarted run reads it again.
            const Platform::TemporaryFolder data;
            // Carried out of the inner block, to be compared with what the restarted app finds.
            bool signedIn = false;
            {
                AccountRun run{data, AccountRun::Mode::AgainstTheServices};
                // Armed before the sign-in begins, so that even its first request can be hit.
                run.network.Spoil(route, occurrence, fault);
                BrowserSignIn signIn{run, person};
                ASSERT_TRUE(signIn.Run()) << what << ": the sign-in never ends, " << signIn.Where();
                // Requests that only a first sign-in makes, such as the first save of a profile in the cloud, do
                // not come once the pupil has one.
                met += run.network.SpoiledRequestCame() ? 1 : 0;
                auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
                // Both outcomes are allowed, since the app may get over a fault or the request may
                // not come. A failure must lead back to the choices, signed out; anything else
                // must get past the sign-in.
                if (signIn.Failed()) {
                    // The logging-in dialog waits beneath a failure of the sign-in until that is answered; a failure
                    // to set up the pupil's profile comes after it has gone.
                    auto texts = DialogTexts();
                    // The last text is the dialog in front, the one that "ok" answers below.
                    // Either wording passes, whichever fault was armed.
                    EXPECT_THAT(texts.back(), testing::AnyOf(NoConnection, SomethingWrong)) << what;
                    texts.pop_back();
                    // This also holds for an empty list, which is the case once the logging-in
                    // dialog has gone.
                    EXPECT_THAT(texts, testing::Each(SigningIn)) << what;
                    run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
                    EXPECT_TRUE(signIn.Steps([] { return DialogTexts().empty() && !ASpinnerShows(); }))
                        << what << ", " << signIn.Where();
                    EXPECT_TRUE(signIn.Steps([&] {
                        return ScreenOf("UserTypeSelection").Find(person.choice).Visible();
                    })) << what
                        << ": the choices come back, " << signIn.Where();
                    // Seeing the choice is not enough; the overlay has to be gone as well.
                    EXPECT_FALSE(ScreenOf("UserTypeSelection").Find("overlay").Visible()) << what;
                    EXPECT_FALSE(login.LoggedIn()) << what;
                } else {
                    EXPECT_TRUE(signIn.PastTheSignIn()) << what << ", " << signIn.Where();
                    if (person.id == TheTeacher.id)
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
                // The restarted run knows only what is in the folder, so the store is told to
                // write before this run ends.
                run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
                run.session.StepFrames(5);
            }
            // The next start finds the session that the sign-in left, whole, or none.
            AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
            auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
            // Checked both ways: a session lost over the restart fails, and so does one that turns
            // up after a sign-in that left none.
            EXPECT_EQ(login.LoggedIn(), signedIn) << what;
            if (login.LoggedIn()) {
                ASSERT_TRUE(login.CurrentUser()) << what;
                EXPECT_EQ(login.CurrentUser()->Id(), person.id) << what;
                EXPECT_TRUE(restarted.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
            }
        }
    }
    // The bound is on the sum, not on each request. With 5 requests of 4 faults each there are 20
    // rounds, and 5 that met their fault are enough, which leaves room for requests that do not
    // come again.
    EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("faults met", met);
}

TEST(AccountFaults, AFaultAtEachRequestOfAPupilsSignInIsToldAndLeavesTheSessionWholeOrNoneAndTheChoicesFree)
{
    // The servers' check, the token and who signed in.
    SweepTheSignIn(ThePupil, [](const std::string& route) { return !SetsUpTheProfile(route); });
}

// Uses the filter that the test above negates, so each request of the clean sign-in falls to
// exactly one of the two.
TEST(AccountFaults, AFaultAtEachRequestThatSetsUpAPupilsProfileIsToldAndLeavesThePupilSignedOutOrPlaying)
{
    SweepTheSignIn(ThePupil, SetsUpTheProfile);
}

TEST(AccountFaults, AFaultAtEachRequestOfATeachersSignInIsToldAndLeavesTheSessionWholeOrNoneAndTheChoicesFree)
{
    // The servers' check, the token, who signed in and their classes, on to the main menu.
    SweepTheSignIn(TheTeacher, [](const std::string&) { return true; });
}

// Resolved through the active scene, so it is called only while the pupil is playing, after
// SignInAndPlay or a won level.
int Stars()
{
    return Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>().CurrentBundle().Stars();
}

/// Whether the host's store on disk holds a saved session.
bool SessionSaved(const Platform::TemporaryFolder& data)
{
    // Written out first, so that the file shows the present state and not that of an earlier save.
    Engine::Application::Services().Resolve<AccountServices::Storage::IDataStorageManager>().PersistChanges();
    // Looks for the key in the raw text and does not read the session stored under it.
    return Engine::Files().Read((data.Path() / "account" / "account.json").string()).find("LoginAccess.Save") !=
           std::string::npos;
}

TEST(AccountFaults, AFaultAtEachRequestOfAPupilsSignOutKeepsEveryStarAndLeavesTheSessionWholeOrNone)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword));
    Autoplay::PlayThrough player{run.session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    player.WinLevel(first, Levels::Prove(*first.level));
    const int stars = Stars();
    // The later checks ask for at least this many stars. From a start of 0 they would hold even if
    // all progress were lost.
    ASSERT_GE(stars, 3);
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    // The pupil signs out where the login scene shows who is signed in.
    const auto toTheLoginScene = [&run] {
        run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
        return run.Reaches(Account::SceneNames::LoginAccess);
    };
    ASSERT_TRUE(toTheLoginScene());

    // Taken at the login scene, so that requests made on the way there are not counted as the
    // sign-out's.
    const auto since = run.network.Exchanges().size();
    const auto clean = login.Logout({}, false);
    ASSERT_TRUE(StepUntil(run, [&] { return clean.IsDone(); }));
    ASSERT_FALSE(login.LoggedIn());
    // The sign-out quits the play and loads the login scene anew while it goes on.
    run.session.RunFor(3);
    const auto requests = RequestsSince(run.network, since);
    ASSERT_GE(requests.size(), 2u) << "the profile's synchronisation and the tokens' revocation";
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = route + " #" + std::to_string(occurrence) + ": " + fault.Describe();
            ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword)) << what;
            // Judges the sign-out before this one, as this round's fault is not armed yet. The
            // last round is judged after the loops.
            EXPECT_GE(Stars(), stars) << what << ": every star is back";
            ASSERT_TRUE(toTheLoginScene()) << what;
            // Armed only now, so that neither the sign-in nor the way to the login scene can use
            // up the fault.
            run.network.Spoil(route, occurrence, fault);
            // Only its end is awaited. Whether it worked is read from the session afterwards.
            const auto signedOut = Engine::Settle(login.Logout({}, false));
            ASSERT_TRUE(StepUntil(run, [&] { return signedOut.IsDone(); })) << what << ": the sign-out never ends";
            run.session.RunFor(3);
            // The login scene that the sign-out loads checks the session anew over the network, behind its spinner.
            EXPECT_TRUE(StepUntil(run, [] { return !ASpinnerShows(); }))
                << what << ": a spinner stays up in " << Engine::Scenes().Active().Name()
                << (login.LoggedIn() ? ", signed in" : ", signed out");
            if (login.LoggedIn()) {
                EXPECT_TRUE(login.CurrentUser()) << what;
                EXPECT_TRUE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
                EXPECT_TRUE(SessionSaved(data)) << what;
                // A fault may leave the pupil signed in. A second sign-out then brings the run to
                // where the next round's sign-in starts.
                const auto again = login.Logout({}, false);
                ASSERT_TRUE(StepUntil(run, [&] { return again.IsDone(); })) << what;
                run.session.RunFor(3);
            } else {
                EXPECT_FALSE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
                EXPECT_FALSE(SessionSaved(data)) << what;
            }
            ASSERT_TRUE(run.Reaches(Account::SceneNames::LoginAccess)) << what;
        }
    }
    // Signs in once more, because the last round's sign-out has no later round to show whether the
    // stars survived it.
    ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword));
    EXPECT_GE(Stars(), stars);
}

TEST(AccountFaults, AFaultAtEachRequestOfARefreshOnResumeKeepsTheSessionUnlessTheServerRefusesIt)
{
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword));
    const int stars = Stars();
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    auto& oAuth = run.Host<Account::Backend::OAuth::IOAuthManager>();
    const auto sleepUntilItRunsOut = [&] { return run.SleepUntilTheTokenRunsOut(); };
    // A token must stand, differ from the old one and have time left. The old token still standing
    // gives false however long it lasts, and with no token the first test stops before anything is
    // dereferenced.
    const auto refreshed = [&](const std::string& before) {
        return oAuth.CurrentToken() && oAuth.CurrentToken()->AccessToken().Reveal() != before &&
               oAuth.CurrentToken()->ExpiresIn() > 1;
    };

    const auto since = run.network.Exchanges().size();
    const auto clean = sleepUntilItRunsOut();
    ASSERT_TRUE(StepUntil(run, [&] { return refreshed(clean); }));
    // Gives the checks that follow the new token time to send their requests, so that these are
    // recorded too.
    run.session.RunFor(1);
    const auto requests = RequestsSince(run.network, since);
    ASSERT_GE(requests.size(), 1u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    // Counts token requests only, since they are the ones sure to come in each refresh.
    int tokenFaultsMet = 0;
    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = route + " #" + std::to_string(occurrence) + ": " + fault.Describe();
            if (!login.LoggedIn())
                ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword)) << what;
            // Armed before the sleep, because the refresh starts by itself once the token has run
            // out.
            run.network.Spoil(route, occurrence, fault);
            const auto before = sleepUntilItRunsOut();
            // The refresh always asks for a token; what the checks after it ask the cloud depends on what the cloud
            // holds by then, so such a request may not come again.
            if (!StepUntil(run, [&] { return run.network.SpoiledRequestCame(); })) {
                ASSERT_FALSE(route.ends_with("/token")) << what << ": the refresh asked for no token";
                // A fault that met nothing would otherwise stay armed and strike in a later round.
                // The wait after it lets this refresh finish before the next sleep.
                run.network.StopSpoiling();
                StepUntil(run, [&] { return refreshed(before); });
                continue;
            }
            tokenFaultsMet += route.ends_with("/token") ? 1 : 0;
            // Past the request's time limit, and the check's.
            StepUntil(run, [] { return false; });
            // Only an answer of 400 or 401 to the token request counts as a refusal. A 500 there
            // does not, nor does a 401 from another route; after those the pupil must still be
            // signed in.
            const bool refused = route.ends_with("/token") && fault.kind == RequestFault::Kind::Status &&
                                 (fault.status == 400 || fault.status == 401);
            // The two must differ: signed in without a refusal, signed out with one.
            EXPECT_NE(login.LoggedIn(), refused) << what << ": only a refusal ends the session";
            EXPECT_FALSE(ASpinnerShows()) << what;
            if (login.LoggedIn()) {
                ASSERT_TRUE(login.CurrentUser()) << what;
                EXPECT_EQ(login.CurrentUser()->Id(), PupilId) << what;
                ASSERT_TRUE(oAuth.CurrentToken()) << what;
                EXPECT_TRUE(SessionSaved(data)) << what;
            } else {
                EXPECT_FALSE(oAuth.CurrentToken()) << what;
                EXPECT_FALSE(SessionSaved(data)) << what;
                // The later rounds need a session, and this sign-in also shows that the stars come
                // back after a refusal.
                ASSERT_TRUE(run.SignInAndPlay(Pupil, PupilPassword)) << what;
                EXPECT_GE(Stars(), stars) << what << ": every star is back";
            }
        }
    }
    EXPECT_GT(tokenFaultsMet, 0);
}

} // namespace
} // namespace Hosts
