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
#include <regex>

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

/// The ids of a family's account and children in the services' addresses, named alike for every family: a flow that
/// starts with a new family meets the same routes each time.
std::string FamilyRoute(std::string route)
{
    static const std::regex id{"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"};
    return std::regex_replace(route, id, "{id}");
}

/// What the family host says when a request of its own failed: the connection when the device has none, else that
/// something went wrong.
std::string FailureTold()
{
    return FamilyRun::Manager().IsInternetReachable()
               ? SomethingWrong
               : "You are not connected to the internet. Connect and try again. | Check your internet connection and "
                 "try again.";
}

void Answer(FamilyRun& run, const char* button = "ok")
{
    if (OpenDialogs(true).empty()) {
        ADD_FAILURE() << "no dialog to answer, " << Where();
        return;
    }
    run.session.Click(OpenDialogs(true).back()->Object().GetComponent<Engine::ControlScreen>()->Find(button));
}

/// In the game, with nothing in front of it.
bool Playing()
{
    return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title && DialogTexts().empty() && !ASpinnerShows();
}

/// In the game, or in front of a dialog.
bool PlayingOrTold()
{
    return !ASpinnerShows() &&
           (!DialogTexts().empty() || Engine::Scenes().Active().Name() == Algebra::SceneNames::Title);
}

/// A new family at the services makes its first child in the onboarding's wizard and goes on into the game; the
/// requests that `chosen` picks meet each fault in turn.
void SweepTheFirstChild(const std::function<bool(const std::string&, int)>& chosen)
{
    std::vector<std::pair<std::string, int>> requests;
    {
        const Platform::TemporaryFolder data;
        FamilyRun clean{data};
        clean.network.ShapeRoutes(FamilyRoute);
        ASSERT_TRUE(clean.Reaches(Family::SceneNames::OnboardingProfile));
        const auto since = clean.network.Exchanges().size();
        clean.MakeTheFirstChild();
        ASSERT_TRUE(clean.Reaches(Algebra::SceneNames::Title));
        ASSERT_TRUE(StepUntil(clean, Playing)) << Where();
        clean.session.RunFor(1);
        requests = RequestsSince(clean.network, since);
    }
    std::erase_if(requests, [&](const auto& request) { return !chosen(request.first, request.second); });
    ASSERT_GE(requests.size(), 2u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    int met = 0;
    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = Describe(route, occurrence, fault);
            const Platform::TemporaryFolder data;
            std::string account;
            std::string child;
            {
                FamilyRun run{data};
                run.network.ShapeRoutes(FamilyRoute);
                ASSERT_TRUE(run.Reaches(Family::SceneNames::OnboardingProfile)) << what;
                account = FamilyRun::Manager().session->Data.userData->user->uuid;
                run.network.Spoil(route, occurrence, fault);
                run.MakeTheFirstChild();
                ASSERT_TRUE(StepUntil(run, PlayingOrTold)) << what << ": the wizard never ends, " << Where();
                met += run.network.SpoiledRequestCame() ? 1 : 0;
                const auto texts = DialogTexts();
                if (!texts.empty()) {
                    // The wizard tells the failure, and leaves the family at the onboarding to try again; a child that
                    // the service made before a later step failed is the family's already.
                    EXPECT_EQ(texts, std::vector<std::string>{FailureTold()}) << what << ", " << Where();
                    Answer(run);
                    ASSERT_TRUE(StepUntil(run,
                                          [] {
                                              return DialogTexts().empty() && !ASpinnerShows() &&
                                                     !Family::ProfileCreateSceneView::Find();
                                          }))
                        << what << ": after the dialog, " << Where();
                    ASSERT_EQ(Engine::Scenes().Active().Name(), Family::SceneNames::OnboardingProfile) << what;
                    if (FamilyRun::Manager().ProfileManager->Count() == 0) {
                        run.MakeTheFirstChild();
                    } else {
                        run.session.Click(FamilyRun::ScreenOf("Onboarding").Find<Engine::Button>("create"));
                    }
                    EnterTheGame(run);
                }
                ASSERT_TRUE(StepUntil(run, Playing)) << what << ", " << Where();
                EXPECT_TRUE(SignedInAs(account)) << what;
                auto& profiles = *FamilyRun::Manager().ProfileManager;
                ASSERT_EQ(profiles.Count(), 1) << what << ": one child, made once";
                child = profiles.All().front()->Id();
                EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), child) << what;
                // The family's service holds that one child too.
                const auto listed = run.session.Await(
                    FamilyRun::Manager().ProfileSystemInstaller->ResolveProfileService()->GetProfiles());
                EXPECT_EQ(listed.size(), 1u) << what << ": the service holds one child";
            }
            FamilyRun restarted{data};
            ASSERT_TRUE(restarted.Reaches(Algebra::SceneNames::Title)) << what;
            ASSERT_TRUE(StepUntil(restarted, Playing)) << what << ": the restart, " << Where();
            EXPECT_TRUE(SignedInAs(account)) << what << ": the restart";
            EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 1) << what << ": the restart";
            EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), child) << what << ": the restart";
            // A save that did not reach the cloud then goes at the next start.
            EXPECT_EQ(restarted.LevelsWonInTheCloud(*FamilyRun::Manager().ProfileManager->Current()), 0)
                << what << ": the restart";
        }
    }
    EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("faults met", met);
}

bool AtTheFamilyService(const std::string& route)
{
    return route.find("/family/v1/") != std::string::npos;
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheWizardToTheFamilyServiceIsToldAndTheFamilyEndsWithOneChild)
{
    SweepTheFirstChild([](const std::string& route, int) { return AtTheFamilyService(route); });
}

/// The new child's first synchronisation with the cloud, in the wizard: the cloud's own routes and the blob store's.
/// The game's entry synchronises the child again with the same requests, which the sweep of a save after a win meets.
bool FirstToTheCloud(const std::string& route, int occurrence, bool blobs)
{
    return occurrence == 1 && !AtTheFamilyService(route) && (route.find("/v2/storage/") == std::string::npos) == blobs;
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheNewChildsFirstSaveToTheCloudLeavesTheChildPlaying)
{
    SweepTheFirstChild(
        [](const std::string& route, int occurrence) { return FirstToTheCloud(route, occurrence, false); });
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheNewChildsFirstSaveToTheBlobStoreLeavesTheChildPlaying)
{
    SweepTheFirstChild(
        [](const std::string& route, int occurrence) { return FirstToTheCloud(route, occurrence, true); });
}

/// Until the family's cloud holds the child's save with that many levels won, as the start's synchronisation leaves it.
bool CloudHolds(FamilyRun& run, const Brimlo::Profiles::IProfile& child, int won)
{
    for (int tries = 0; tries < 20; ++tries) {
        if (run.LevelsWonInTheCloud(child) == won)
            return true;
        run.session.RunFor(0.5);
    }
    return false;
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheCloudSaveAfterAWinKeepsEveryStarAndTheNextStartSavesIt)
{
    const Platform::TemporaryFolder data;
    {
        FamilyRun first{data};
        first.MakeTheFirstChild();
        ASSERT_TRUE(first.Reaches(Algebra::SceneNames::Title));
        ASSERT_TRUE(StepUntil(first, Playing)) << Where();
    }
    int won = 0;
    // Each start plays on with every level won so far, and its synchronisation brings the cloud up to them.
    const auto start = [&](FamilyRun& run, const std::string& what) {
        ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start, " << Where();
        EnterTheGame(run);
        ASSERT_TRUE(StepUntil(run, Playing)) << what << ": the start, " << Where();
        EXPECT_EQ(FamilyRun::LevelsWon(), won) << what << ": the start";
        EXPECT_TRUE(CloudHolds(run, *FamilyRun::Manager().ProfileManager->Current(), won))
            << what << ": the start's synchronisation";
    };
    std::vector<std::pair<std::string, int>> requests;
    {
        FamilyRun clean{data};
        start(clean, "the clean run");
        const auto since = clean.network.Exchanges().size();
        clean.WinTheNextLevel();
        ++won;
        clean.session.RunFor(3);
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_GE(requests.size(), 2u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    int met = 0;
    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = Describe(route, occurrence, fault);
            FamilyRun run{data};
            start(run, what);
            const auto child = FamilyRun::Manager().ProfileManager->Current();
            run.network.Spoil(route, occurrence, fault);
            run.WinTheNextLevel();
            ++won;
            ASSERT_TRUE(StepUntil(run, [&] { return run.network.SpoiledRequestCame(); })) << what << ": never asked";
            ++met;
            // Past the request's time limit, and the synchronisation's retry after it.
            if (fault.kind == RequestFault::Kind::NoAnswer)
                StepUntil(run, [] { return false; });
            run.session.RunFor(3);
            EXPECT_EQ(DialogTexts(), std::vector<std::string>{}) << what << ": a save in the background tells nothing";
            EXPECT_FALSE(ASpinnerShows()) << what;
            EXPECT_EQ(FamilyRun::LevelsWon(), won) << what << ": the star is kept";
            const int inTheCloud = run.LevelsWonInTheCloud(*child);
            EXPECT_TRUE(inTheCloud == won || inTheCloud == won - 1) << what << ": the cloud holds " << inTheCloud;
        }
    }
    FamilyRun last{data};
    start(last, "the last start");
    EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("faults met", met);
}

TEST(FamilyFaults, AProgramThatEndsWhileAChildsSynchronisationWaitsForAnAnswerLeavesNothingOfTheHostBehind)
{
    const Platform::TemporaryFolder data;
    {
        FamilyRun first{data};
        first.MakeTheFirstChild();
        ASSERT_TRUE(first.Reaches(Algebra::SceneNames::Title));
    }
    std::weak_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> profiles;
    {
        FamilyRun run{data};
        ASSERT_TRUE(StepUntil(run, StartSettled)) << Where();
        bool asked = false;
        run.network.spoilAtRandom = [&asked](const Engine::HttpRequest&) -> std::optional<RequestFault> {
            asked = true;
            return RequestFault{RequestFault::Kind::NoAnswer};
        };
        auto& manager = FamilyRun::Manager();
        profiles = manager.ProfileManager;
        manager.ProfileManager->Synchronize(manager.ProfileManager->Current()).OnDone([] {});
        ASSERT_TRUE(StepUntil(run, [&asked] { return asked; })) << Where();
    }
    EXPECT_TRUE(profiles.expired()) << "the profiles outlive the program that held them";
}

} // namespace
} // namespace Hosts
