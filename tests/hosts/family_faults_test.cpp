#include "engine/io/files.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/views/spinner.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/scene_names.h"
#include "tests/hosts/family_run.h"
#include "tests/hosts/fault_sweep.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Testing::RequestFault;
using Testing::Wiretap;
using namespace FaultSweep;

const std::string NoConnection = " | You are not connected to the internet. Connect and try again.";
const std::string SomethingWrong = "Something went wrong | Something unexpected happened. Please try again.";

bool Refused(const std::string& route, const RequestFault& fault)
{
    return route.ends_with("/token") && fault.kind == RequestFault::Kind::Status &&
           (fault.status == 400 || fault.status == 401);
}

/// Where the program stands, for a failure's message.
std::string Where()
{
    std::string where = "in " + std::string{Engine::Scenes().Active().Name()} +
                        (FamilyRun::Manager().LoginAccessController->LoggedIn() ? ", signed in" : ", signed out") +
                        (ASpinnerShows() ? ", a spinner up" : "");
    for (const auto& text : DialogTexts())
        where += ", the dialog \"" + text + "\"";
    return where;
}

/// The start has come to rest: in the game or the family's overview, at the onboarding or the login menu, or in front
/// of a dialog.
bool StartSettled()
{
    if (ASpinnerShows())
        return false;
    if (!DialogTexts().empty())
        return true;
    const auto scene = Engine::Scenes().Active().Name();
    return scene == Algebra::SceneNames::Title || scene == Family::SceneNames::IslandsOverview ||
           scene == Family::SceneNames::OnboardingProfile || scene == Family::LoginMenu::SceneName;
}

/// Whether the family's account, anonymous or a parent's, is the one signed in.
bool SignedInAs(const std::string& account)
{
    auto& manager = FamilyRun::Manager();
    return manager.LoginAccessController->LoggedIn() && manager.LoginAccessController->CurrentUserID() == account;
}

/// From the family's overview, where a later start stops, into the child's game, as the overview's way through the
/// launchpad leads.
void EnterTheGame(FamilyRun& run)
{
    // A first few starts go on through the overview by themselves.
    run.session.RunFor(2);
    if (Engine::Scenes().Active().Name() == Family::SceneNames::IslandsOverview)
        run.session.Await(FamilyRun::Manager().GoToGame(false));
    EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
}

/// The family's token ran out while the app was closed; the session saves it so.
void RunOutTheToken()
{
    auto& manager = FamilyRun::Manager();
    auto token = *manager.session->Data.token;
    token.SetIssuedAt(Engine::Time::UtcNow() - std::chrono::hours{2});
    token.expires_in = 60;
    manager.session->Data.token = token;
    manager.LoginAccessController->SetCurrentToken(token);
    manager.session->Save();
}

/// A family at the services whose child has won a level, and whose token has run out.
struct AFamily {
    AFamily()
    {
        FamilyRun run{data};
        run.MakeTheFirstChild();
        EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.WinTheFirstLevel();
        account = FamilyRun::Manager().session->Data.userData->user->uuid;
        child = Algebra::ProfileContext::Instance()->Profile().Id();
        save = Algebra::StorageUtility::GetProfileSavePath(child);
        RunOutTheToken();
    }

    Platform::TemporaryFolder data;
    std::string account;
    std::string child;
    std::filesystem::path save;
};

TEST(FamilyFaults, AFaultAtEachRequestOfTheRefreshAtStartKeepsTheFamilyUnlessTheServerRefusesIt)
{
    auto family = std::make_unique<AFamily>();
    ASSERT_FALSE(family->account.empty());
    std::vector<std::pair<std::string, int>> requests;
    {
        FamilyRun clean{family->data};
        ASSERT_TRUE(clean.Reaches(Algebra::SceneNames::Title));
        ASSERT_TRUE(StepUntil(clean, StartSettled)) << Where();
        EXPECT_TRUE(SignedInAs(family->account));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
        requests = RequestsSince(clean.network, 0);
        RunOutTheToken();
    }
    // The refresh, and the family's account read anew with the new token.
    std::erase_if(requests, [](const auto& request) {
        return !request.first.ends_with("/token") && !request.first.ends_with("/data");
    });
    ASSERT_EQ(requests.size(), 2u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    int met = 0;
    for (const auto& [route, occurrence] : requests) {
        // The start refreshes a run-out token once more when its first refresh fails: the token endpoint fails once,
        // and then also stays down through the second try.
        for (const int times : {1, route.ends_with("/token") ? 2 : 0})
            for (const RequestFault& fault : times == 0 ? std::vector<RequestFault>{} : FaultsAt(route)) {
                const std::string what = route + " #" + std::to_string(occurrence) + " and " +
                                         std::to_string(times - 1) + " after it: " + fault.Describe();
                const bool refused = Refused(route, fault);
                bool signedIn = false;
                {
                    FamilyRun run{family->data};
                    run.network.Spoil(route, occurrence, fault, times);
                    ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start never settles, " << Where();
                    met += run.network.SpoiledRequestCame() ? 1 : 0;
                    auto texts = DialogTexts();
                    if (!texts.empty()) {
                        EXPECT_EQ(texts.size(), 1u) << what << ", " << Where();
                        // A server out of reach asks for the connection; one that answered and failed says so. After a
                        // refusal, the anonymous account that makes room is refused too, and tells its server's words.
                        const bool unreached =
                            fault.kind == RequestFault::Kind::NoAnswer || fault.kind == RequestFault::Kind::Dropped;
                        if (refused)
                            EXPECT_THAT(texts.back(), testing::AllOf(testing::StartsWith("Something went wrong | "),
                                                                     testing::HasSubstr("[CreateStubUser]")))
                                << what;
                        else
                            EXPECT_EQ(texts.back(), unreached ? NoConnection : SomethingWrong) << what;
                        // The family tries again, and the server answers now.
                        run.session.Click(
                            OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
                        ASSERT_TRUE(StepUntil(run, [] { return DialogTexts().empty() && StartSettled(); }))
                            << what << ": after trying again, " << Where();
                    }
                    if (refused) {
                        EXPECT_FALSE(SignedInAs(family->account)) << what << ": a refusal ends the session";
                        EXPECT_TRUE(Engine::Files().Exists(family->save)) << what << ": the family keeps its saves";
                    } else {
                        EnterTheGame(run);
                        EXPECT_EQ(Engine::Scenes().Active().Name(), Algebra::SceneNames::Title)
                            << what << ", " << Where();
                        EXPECT_TRUE(SignedInAs(family->account)) << what << ", " << Where();
                        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the child's star is kept";
                    }
                    EXPECT_FALSE(ASpinnerShows()) << what;
                    signedIn = SignedInAs(family->account);
                }
                // The next start finds the same family, or the session that the refusal ended gone.
                {
                    FamilyRun restarted{family->data};
                    ASSERT_TRUE(StepUntil(restarted, StartSettled)) << what << ": the restart, " << Where();
                    EXPECT_EQ(SignedInAs(family->account), signedIn) << what << ": the restart, " << Where();
                    if (signedIn) {
                        EnterTheGame(restarted);
                        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the restart";
                        RunOutTheToken();
                    }
                }
                if (!signedIn)
                    family = std::make_unique<AFamily>();
            }
    }
    EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("faults met", met);
}

} // namespace
} // namespace Hosts
