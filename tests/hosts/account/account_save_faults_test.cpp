#include "foundation/storage/data_storage_manager.h"
#include "tests/hosts/account/account_sign_in.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/support/fixture_lock.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Testing::RequestFault;
using namespace FaultSweep;

constexpr Person Pim{"student", "pim", "warm-bread-6", "3d06-student-pim"};
constexpr Person Sol{"student", "sol", "morning-tea-12", "3d12-student-sol"};

/// The returning pupil, whom the start welcomes back once it has checked them, goes on into the game with every
/// level won so far.
testing::AssertionResult BackIntoTheGame(AccountRun& run, int won)
{
    if (!StepUntil(run, [] { return Shows("WelcomeBack") && !ASpinnerShows(); }))
        return testing::AssertionFailure() << "not welcomed back: " << BrowserSignIn{run, Pim}.Where();
    // The menu comes in with an animation, which takes the taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(ScreenOf("WelcomeBack").Find("launch"));
    if (auto inTheGame = run.Reaches(Algebra::SceneNames::Title, 20); !inTheGame)
        return inTheGame;
    if (LevelsWon() != won)
        return testing::AssertionFailure() << LevelsWon() << " levels won, not " << won;
    return testing::AssertionSuccess();
}

TEST(AccountSaveFaults, AFaultAtEachRequestOfThePupilsSaveAfterAWinKeepsEveryStarOnTheDeviceAndTheCloudGetsThemLater)
{
    const Testing::FixtureLock pupil{Pim.username};
    const Platform::TemporaryFolder data;
    {
        AccountRun first{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(SignInAndPlayAfresh(first, Pim));
        ASSERT_EQ(LevelsWon(), 0);
        first.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
    }
    int won = 0;
    Requests requests;
    {
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(BackIntoTheGame(clean, won));
        clean.session.RunFor(3);
        const auto since = clean.network.Exchanges().size();
        WinTheNextLevel(clean.session);
        ++won;
        clean.session.RunFor(3);
        requests = RequestsSince(clean.network, since);
        clean.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
    }
    // The play state's look at the cloud, and its save there.
    ASSERT_TRUE(Swept(requests, 2));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(BackIntoTheGame(run, won)) << what << ": the start";
        // The start's own look at the cloud has ended.
        run.session.RunFor(3);
        run.network.Spoil(route, occurrence, fault);
        WinTheNextLevel(run.session);
        ++won;
        met = StepUntil(run, [&] { return run.network.SpoiledRequestCame(); });
        run.network.StopSpoiling();
        // Past the request's time limit, and the synchronisers' pause after a server error.
        if (met && fault.kind == RequestFault::Kind::NoAnswer)
            StepUntil(run, [] { return false; });
        run.session.RunFor(3);
        EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": a save in the background tells nothing";
        EXPECT_FALSE(ASpinnerShows()) << what;
        EXPECT_EQ(LevelsWon(), won) << what << ": the star is kept";
        EXPECT_TRUE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn()) << what;
        run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(5);
    });
    if (testing::Test::HasFatalFailure())
        return;
    {
        // The next start has every star, and its synchronisation brings the cloud up to them ...
        AccountRun last{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(BackIntoTheGame(last, won)) << "the last start";
        last.session.RunFor(5);
    }
    // ... which another device of the pupil's then finds.
    const Platform::TemporaryFolder other;
    AccountRun elsewhere{other, AccountRun::Mode::AgainstTheServices};
    ASSERT_TRUE(elsewhere.SignInAndPlay(Pim.username, Pim.password));
    EXPECT_EQ(LevelsWon(), won) << "on another device";
}

/// From where the login scene leaves a pupil who has signed in, on into the game: the avatar that the menu offers, or
/// the welcome back.
testing::AssertionResult GoesOnIntoTheGame(AccountRun& run, const BrowserSignIn& signIn)
{
    for (const char* screen : {"AvatarSelection", "WelcomeBack"}) {
        if (!Shows(screen))
            continue;
        // The menu comes in with an animation, which takes the taps meanwhile.
        run.session.RunFor(1);
        run.session.Click(ScreenOf(screen).Find(screen == std::string_view{"WelcomeBack"} ? "launch" : "validate"));
        run.session.StepFrames(3);
        StepUntil(run, [] { return !ASpinnerShows(); });
    }
    if (auto inTheGame = run.Reaches(Algebra::SceneNames::Title, 20); !inTheGame)
        return inTheGame << ", " << signIn.Where();
    return testing::AssertionSuccess();
}

/// The pupil signs in on the device and goes into the game; told that the sign-in failed, they answer and try again.
testing::AssertionResult SignsInOnTheDevice(AccountRun& run, const Person& pupil)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        BrowserSignIn signIn{run, pupil};
        if (!signIn.Run())
            return testing::AssertionFailure() << "the sign-in never ends, " << signIn.Where();
        if (!signIn.Failed())
            return GoesOnIntoTheGame(run, signIn);
        run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
        if (!signIn.Steps([] { return DialogTexts().empty() && !ASpinnerShows(); }))
            return testing::AssertionFailure() << "the failure stays, " << signIn.Where();
    }
    return testing::AssertionFailure() << "the sign-in failed twice";
}

TEST(AccountSaveFaults, AFaultAtEachLookAtTheCloudOfAPupilsSignInOnANewDeviceLeavesTheCloudWithEveryStar)
{
    const Testing::FixtureLock pupil{Sol.username};
    {
        const Platform::TemporaryFolder first;
        AccountRun run{first, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(SignInAndPlayAfresh(run, Sol));
        WinTheNextLevel(run.session);
        run.session.RunFor(3);
    }
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(SignsInOnTheDevice(clean, Sol));
        ASSERT_EQ(LevelsWon(), 1);
        requests = RequestsSince(clean.network, since);
    }
    // The sign-in's first look at each of the pupil's blobs in the cloud: where a "no such blob" that is not true
    // makes the program take the cloud for empty. The looks after it, into the game, go the same way.
    ASSERT_TRUE(Swept(requests, 2, [](const std::string& route, int occurrence) {
        return occurrence == 1 && route.find("/storage/meta/") != std::string::npos;
    }));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        {
            const Platform::TemporaryFolder data;
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            run.network.Spoil(route, occurrence, fault);
            ASSERT_TRUE(SignsInOnTheDevice(run, Sol)) << what;
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            // Whatever the device took the cloud to hold, it has had time to write its own save there.
            run.session.RunFor(5);
            EXPECT_FALSE(ASpinnerShows()) << what;
        }
        // Another new device of the pupil's finds the star in the cloud.
        const Platform::TemporaryFolder other;
        AccountRun elsewhere{other, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(elsewhere.SignInAndPlay(Sol.username, Sol.password)) << what;
        EXPECT_EQ(LevelsWon(), 1) << what << ": the cloud keeps the star";
    });
}

} // namespace
} // namespace Hosts
