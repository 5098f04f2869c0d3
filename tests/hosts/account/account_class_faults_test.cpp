#include "account/profiles/profile_settings.h"
#include "foundation/storage/data_storage_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "tests/hosts/account/account_sign_in.h"
#include "tests/support/fixture_lock.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;
using Testing::RequestFault;
using namespace FaultSweep;

constexpr Person NewPupil{"student", "juno", "blue-shell-5", "3d05-student-juno"};
constexpr const char* ClassCode = "MOLES-88";
constexpr const char* ClassId = "c0f5-3d";

/// Seconds for which the cloud's synchronisers wait after a server error, and a little more.
constexpr double BackendIssuePause = 16;

const std::string ClassCodeTitle = "Type the code of your class";
const std::string UnknownCode = ClassCodeTitle + " | This class code is unknown : " + ClassCode;
const std::string NoConnection =
    ClassCodeTitle + " | There is no internet connection. Check the connection and try again.";
const std::string SomethingWrong = ClassCodeTitle + " | Something went wrong. Please try again in a moment.";

/// The dialog that the class-code menu gives for a fault of the join.
std::string DialogFor(const RequestFault& fault)
{
    using enum RequestFault::Kind;
    if (fault.kind == NoAnswer || fault.kind == Dropped)
        return NoConnection;
    if (fault.kind == Status && fault.status == 404)
        return UnknownCode;
    return SomethingWrong;
}

/// The classes that the current profile lists, by id.
std::vector<std::string> ClassesOfThePupil()
{
    std::vector<std::string> ids;
    if (const auto profile = AccountRun::Host<ISyncProfileManager>().Current())
        std::ranges::transform(Account::ProfileExtensions::GetGroups(*profile), std::back_inserter(ids),
                               &Account::Backend::GroupInfo::id);
    return ids;
}

/// The new pupil types the class code into the class-code menu, which has come in, and it settles: the menu has gone
/// on to the avatar, or a dialog tells why not.
bool TypeTheCode(AccountRun& run)
{
    run.session.RunFor(0.5);
    ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").SetValue(std::string{ClassCode});
    run.session.StepFrames(3);
    run.session.Click(ScreenOf("ClassCodeMenu").Find("validate"));
    return StepUntil(run,
                     [] { return !DialogTexts().empty() || (!Shows("ClassCodeMenu") && Shows("AvatarSelection")); });
}

std::string Where(AccountRun& run)
{
    return BrowserSignIn{run, NewPupil}.Where();
}

bool InTheGame()
{
    return Engine::Scenes().Active().Name() != Account::SceneNames::LoginAccess && !ASpinnerShows();
}

bool SavingTheAvatar()
{
    return ScreenOf("AvatarSelection").Find("spinner").Visible();
}

/// The pupil takes the avatar that the avatar menu offers, and it settles: the game has begun, a dialog tells why
/// not, or the menu is back for another try.
bool TakeTheAvatar(AccountRun& run)
{
    run.session.RunFor(0.5);
    run.session.Click(ScreenOf("AvatarSelection").Find("validate"));
    run.session.StepFrames(3);
    return StepUntil(
        run, [] { return !DialogTexts().empty() || InTheGame() || (Shows("AvatarSelection") && !SavingTheAvatar()); });
}

/// A new pupil signed in, at the class-code menu: the server has them in no class, and the cloud holds nothing of
/// theirs.
testing::AssertionResult AtTheClassCodeMenu(AccountRun& run)
{
    if (auto forgotten = Forget(run, std::string{"classes/"} + ClassId + "/students/" + NewPupil.id); !forgotten)
        return forgotten;
    if (auto forgotten = Forget(run, std::string{"storage/"} + NewPupil.id); !forgotten)
        return forgotten;
    BrowserSignIn signIn{run, NewPupil};
    if (!signIn.Run() || !signIn.PastTheSignIn() || !Shows("ClassCodeMenu"))
        return testing::AssertionFailure() << "not at the class-code menu: " << signIn.Where();
    return testing::AssertionSuccess();
}

/// Whether a request joins the class.
bool Joins(const std::string& route)
{
    return route.ends_with("/groups/join");
}

/// A new pupil joins the class by its code and takes the avatar offered, once cleanly, then once for each fault at
/// each of the chosen requests from the code on.
void SweepTheClassCodeAndTheAvatar(const std::function<bool(const std::string&)>& chosen)
{
    // Each sweep takes the pupil out of the class and forgets their blobs before every row.
    const Testing::FixtureLock pupil{NewPupil.username};
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(AtTheClassCodeMenu(clean));
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(TypeTheCode(clean));
        ASSERT_THAT(DialogTexts(), testing::IsEmpty());
        EXPECT_THAT(ClassesOfThePupil(), testing::ElementsAre(ClassId));
        ASSERT_TRUE(TakeTheAvatar(clean));
        ASSERT_TRUE(InTheGame()) << Where(clean);
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        std::optional<std::string> avatar;
        {
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            ASSERT_TRUE(AtTheClassCodeMenu(run)) << what;
            run.network.Spoil(route, occurrence, fault);
            ASSERT_TRUE(TypeTheCode(run)) << what << ": the join never ends, " << Where(run);
            if (!DialogTexts().empty()) {
                EXPECT_THAT(DialogTexts(), testing::ElementsAre(DialogFor(fault))) << what;
                run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
                EXPECT_TRUE(StepUntil(run, [] { return DialogTexts().empty() && !ASpinnerShows(); })) << what;
                EXPECT_TRUE(Shows("ClassCodeMenu")) << what << ": the menu stays for another try";
                EXPECT_FALSE(ScreenOf("ClassCodeMenu").Find("overlay").Visible()) << what;
                EXPECT_FALSE(ScreenOf("ClassCodeMenu").Find("spinner").Visible()) << what;
                EXPECT_EQ(ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").Value(), "") << what;
                EXPECT_THAT(ClassesOfThePupil(), testing::IsEmpty()) << what << ": nothing is kept of a failure";
                ASSERT_TRUE(TypeTheCode(run)) << what;
                EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the next try goes through";
            }
            EXPECT_THAT(ClassesOfThePupil(), testing::ElementsAre(ClassId)) << what << ": in the class once";
            ASSERT_TRUE(TakeTheAvatar(run)) << what << ": the avatar's save never ends, " << Where(run);
            met = run.network.SpoiledRequestCame();
            if (!InTheGame() && DialogTexts().empty()) {
                // An avatar whose save fails leaves the menu up for another try, once the cloud's pause after a
                // server error is over.
                EXPECT_FALSE(ASpinnerShows()) << what;
                run.session.RunFor(BackendIssuePause);
                ASSERT_TRUE(TakeTheAvatar(run)) << what;
            }
            EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what;
            EXPECT_TRUE(InTheGame()) << what << ", " << Where(run);
            EXPECT_THAT(ClassesOfThePupil(), testing::ElementsAre(ClassId)) << what;
            avatar = Account::ProfileExtensions::GetAvatar(*run.Host<ISyncProfileManager>().Current());
            EXPECT_TRUE(avatar) << what;
            run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
            run.session.StepFrames(5);
        }
        // The next start welcomes the pupil back, in the class joined and with the avatar taken.
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        EXPECT_TRUE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn()) << what;
        EXPECT_TRUE(StepUntil(restarted, [] { return Shows("WelcomeBack") && !ASpinnerShows(); })) << what;
        const auto profile = restarted.Host<ISyncProfileManager>().Get(NewPupil.id);
        ASSERT_TRUE(profile) << what;
        EXPECT_EQ(Account::ProfileExtensions::GetGroups(*profile).size(), 1u) << what;
        EXPECT_EQ(Account::ProfileExtensions::GetAvatar(*profile), avatar) << what;
    });
}

TEST(AccountClassFaults, AFaultAtTheJoinOfAClassByItsCodeIsToldInTheMenusOwnDialogAndTheNextTryJoinsItOnce)
{
    SweepTheClassCodeAndTheAvatar(Joins);
}

TEST(AccountClassFaults, AFaultAtEachCloudRequestOfTheAvatarsSaveLeavesTheMenuForAnotherTryAndLosesNothing)
{
    SweepTheClassCodeAndTheAvatar([](const std::string& route) { return !Joins(route) && InTheCloud(route); });
}

TEST(AccountClassFaults, AFaultAtEachBackendRequestOfTheAvatarsSaveLeavesTheMenuForAnotherTryAndLosesNothing)
{
    SweepTheClassCodeAndTheAvatar([](const std::string& route) { return !Joins(route) && !InTheCloud(route); });
}

} // namespace
} // namespace Hosts
