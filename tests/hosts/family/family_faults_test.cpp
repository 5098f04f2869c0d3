#include "engine/io/files.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/gates/internet_gate.h"
#include "family/login/login_menu.h"
#include "family/profiles/profile_extensions.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/views/spinner.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/scene_names.h"
#include "tests/hosts/family/family_run.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/hosts/shared/profile_rows.h"
#include "tests/support/newest_dialog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <ranges>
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

/// The next start finds the same family, signed in with the child's star and its token run out again, or the session
/// that a refusal ended gone, and then a new family for the rows after. A fatal failure leaves the family as it is,
/// for the sweep stops there.
void RestartsAsBefore(std::unique_ptr<AFamily>& family, bool signedIn, const std::string& what)
{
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

TEST(FamilyFaults, AFaultAtEachRequestOfTheRefreshAtStartKeepsTheFamilyUnlessTheServerRefusesIt)
{
    auto family = std::make_unique<AFamily>();
    ASSERT_FALSE(family->account.empty());
    Requests requests;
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
    ASSERT_TRUE(Swept(requests, 2,
                      [](const std::string& route) { return route.ends_with("/token") || route.ends_with("/data"); }));
    ASSERT_EQ(requests.size(), 2u);

    // The start refreshes a run-out token once more when its first refresh fails: the token endpoint fails once, and
    // then also stays down through the second try.
    const auto down = [](const std::string& route) {
        return route.ends_with("/token") ? std::vector<int>{1, 2} : std::vector<int>{1};
    };
    EachFault(requests, down, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const bool refused = Refused(route, fault);
        bool signedIn = false;
        {
            FamilyRun run{family->data};
            run.network.Spoil(route, occurrence, fault, times);
            ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start never settles, " << Where();
            met = run.network.SpoiledRequestCame();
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
                run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
                ASSERT_TRUE(StepUntil(run, [] { return DialogTexts().empty() && StartSettled(); }))
                    << what << ": after trying again, " << Where();
            }
            if (refused) {
                EXPECT_FALSE(SignedInAs(family->account)) << what << ": a refusal ends the session";
                EXPECT_TRUE(Engine::Files().Exists(family->save)) << what << ": the family keeps its saves";
            } else {
                EnterTheGame(run);
                EXPECT_EQ(Engine::Scenes().Active().Name(), Algebra::SceneNames::Title) << what << ", " << Where();
                EXPECT_TRUE(SignedInAs(family->account)) << what << ", " << Where();
                EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the child's star is kept";
            }
            EXPECT_FALSE(ASpinnerShows()) << what;
            signedIn = SignedInAs(family->account);
        }
        RestartsAsBefore(family, signedIn, what);
    });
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
    Requests requests;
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
    ASSERT_TRUE(Swept(requests, 2, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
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
            met = run.network.SpoiledRequestCame();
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
                    run.session.Click(ScreenOf("Onboarding").Find<Engine::Button>("create"));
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
            const auto listed =
                run.session.Await(FamilyRun::Manager().ProfileSystemInstaller->ResolveProfileService()->GetProfiles());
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
    });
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
    Requests requests;
    {
        FamilyRun clean{data};
        start(clean, "the clean run");
        const auto since = clean.network.Exchanges().size();
        clean.WinTheNextLevel();
        ++won;
        clean.session.RunFor(3);
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 2));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        FamilyRun run{data};
        start(run, what);
        const auto child = FamilyRun::Manager().ProfileManager->Current();
        run.network.Spoil(route, occurrence, fault);
        run.WinTheNextLevel();
        ++won;
        ASSERT_TRUE(StepUntil(run, [&] { return run.network.SpoiledRequestCame(); })) << what << ": never asked";
        met = true;
        // Past the request's time limit, and the synchronisation's retry after it.
        if (fault.kind == RequestFault::Kind::NoAnswer)
            StepUntil(run, [] { return false; });
        run.session.RunFor(3);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{}) << what << ": a save in the background tells nothing";
        EXPECT_FALSE(ASpinnerShows()) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), won) << what << ": the star is kept";
        const int inTheCloud = run.LevelsWonInTheCloud(*child);
        EXPECT_TRUE(inTheCloud == won || inTheCloud == won - 1) << what << ": the cloud holds " << inTheCloud;
    });
    if (testing::Test::HasFatalFailure())
        return;
    FamilyRun last{data};
    start(last, "the last start");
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

/// Asks for the network as its scene goes, as a screen's own work may when the program ends under it.
class AsksForTheNetworkAsItGoes : public Engine::Component {
    void OnDestroy() override
    {
        FamilyRun::Manager().internetGate->EnsureInternetReachable([] {}, false);
    }
};

TEST(FamilyFaults, AProgramThatEndsAroundTheNoConnectionPopupOverTheGameLeavesNothingOfThePopupBehind)
{
    const Platform::TemporaryFolder data;
    {
        FamilyRun first{data};
        first.MakeTheFirstChild();
        ASSERT_TRUE(first.Reaches(Algebra::SceneNames::Title));
    }
    // The leak checker sees what outlives each program.
    enum class Moment { Unanswered, AfterARetry, AskedAsTheGameGoes };
    for (const auto moment : {Moment::Unanswered, Moment::AfterARetry, Moment::AskedAsTheGameGoes}) {
        SCOPED_TRACE(static_cast<int>(moment));
        FamilyRun run{data};
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        auto& manager = FamilyRun::Manager();
        manager.internetReachable = [] { return false; };
        if (moment == Moment::AskedAsTheGameGoes) {
            Engine::Scenes().Active().CreateObject("Asker").AddComponent<AsksForTheNetworkAsItGoes>();
            run.session.StepFrames(2);
            continue;
        }
        bool reconnected = false;
        manager.internetGate->EnsureInternetReachable([&reconnected] { reconnected = true; }, false);
        const auto asking = [] { return !DialogTexts(true).empty(); };
        ASSERT_TRUE(run.session.RunUntil(asking, 5)) << Where();
        EXPECT_THAT(DialogTexts(true), testing::ElementsAre(NoConnection));
        if (moment == Moment::AfterARetry) {
            run.session.TapKey(Engine::Key::Escape);
            run.session.RunFor(1);
            ASSERT_TRUE(asking()) << "the popup comes back while the network is still away";
        }
        EXPECT_FALSE(reconnected);
    }
}

/// The children's list over the game, with its own spinners; none of them is left up.
bool TheListSettled()
{
    const auto menu = Engine::Scenes().FindObject("QuickGameMenu");
    if (!menu || ASpinnerShows())
        return false;
    const auto& screen = *menu->GetComponent<Engine::ControlScreen>();
    return screen.Find("slots").Visible() && !screen.Find("spinner").Visible() &&
           !screen.Find("spinnerSmall").Visible();
}

/// A family of two children switches from Ann to Ben on the list over the game, and the requests of the switch that
/// `chosen` picks meet each fault in turn.
void SweepTheChildrensList(const std::function<bool(const std::string&, int)>& chosen)
{
    // A family of two children: Ann has won a level, and Ben has not played yet.
    const Platform::TemporaryFolder data;
    std::string ben;
    {
        FamilyRun first{data};
        first.MakeTheFirstChild();
        ASSERT_TRUE(first.Reaches(Algebra::SceneNames::Title));
        first.WinTheFirstLevel();
        ben = first.session.Await(FamilyRun::Manager().ProfileManager->SynchronizedCreate("Ben"))->Id();
    }
    // From Ann's game, the list over it, and Ben chosen there; then back to Ann the same way.
    const auto switchTo = [](FamilyRun& run, int slot) {
        FamilyRun::Manager().GoToQuickGameMenu();
        EXPECT_TRUE(StepUntil(run, TheListSettled)) << Where();
        run.session.RunFor(1);
        const auto slots = ScreenOf("QuickGameMenu").Find<Engine::List>("slots");
        run.session.Click(slots.At(slot).Entry().Find<Engine::Button>("button"));
        EXPECT_TRUE(run.InRealTime([] { return !Engine::Scenes().FindObject("QuickGameMenu"); })) << Where();
        EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        return StepUntil(run, Playing);
    };
    const auto annPlays = [&](FamilyRun& run, const std::string& what) {
        ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start, " << Where();
        EnterTheGame(run);
        if (Algebra::ProfileContext::Instance()->Profile().Id() == ben)
            ASSERT_TRUE(switchTo(run, 0)) << what << ", " << Where();
        ASSERT_NE(Algebra::ProfileContext::Instance()->Profile().Id(), ben) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": Ann's star";
    };
    Requests requests;
    {
        FamilyRun clean{data};
        annPlays(clean, "the clean run");
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(switchTo(clean, 1)) << Where();
        ASSERT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), ben);
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 2, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        FamilyRun run{data};
        annPlays(run, what);
        run.network.Spoil(route, occurrence, fault);
        // The list shows what the device holds whatever the service answers, and Ben plays.
        EXPECT_TRUE(switchTo(run, 1)) << what << ", " << Where();
        met = run.network.SpoiledRequestCame();
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{}) << what;
        EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), ben) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), 0) << what << ": Ben plays his own progress";
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 2) << what;
    });
    if (testing::Test::HasFatalFailure())
        return;
    FamilyRun last{data};
    annPlays(last, "the last start");
}

/// A name for a parent whom the services do not know yet: the sign-up page makes the account.
std::string NewParent()
{
    return "parent-" + std::to_string(std::random_device{}());
}

/// The shared login of a device, whole: what it holds, or why it cannot be read.
std::string SharedLoginOn(const std::filesystem::path& device)
{
    const auto file = device / "brimlo" / "shared-login.json";
    try {
        return Engine::ParseJson(Engine::Files().Read(file.string())).dump();
    } catch (const std::exception& error) {
        return std::string{"unreadable: "} + error.what();
    }
}

/// The device's shared login beside a run's data folder.
std::string SharedLoginIn(const Platform::TemporaryFolder& data)
{
    return SharedLoginOn(data.Path() / "device");
}

/// The list brought up to date at the family's service, and each child's own record, read first and then again as
/// the list and the game's entry ask for it.
bool ReadsTheListOrAChildFirst(const std::string& route, int occurrence)
{
    return AtTheFamilyService(route) && (route.ends_with("/family") || occurrence == 1);
}

TEST(FamilyFaults, AFaultAtEachFirstReadOfTheChildrensListStillShowsTheListAndTheOtherChildPlaysOnHisOwnProgress)
{
    SweepTheChildrensList(ReadsTheListOrAChildFirst);
}

TEST(FamilyFaults, AFaultAtEachLaterReadOfTheChildrensListStillShowsTheListAndTheOtherChildPlaysOnHisOwnProgress)
{
    SweepTheChildrensList([](const std::string& route, int occurrence) {
        return AtTheFamilyService(route) && !ReadsTheListOrAChildFirst(route, occurrence);
    });
}

/// A parent's family at the services: the anonymous account's child won a level, and the parent then signed up.
struct AParentsFamily {
    AParentsFamily()
    {
        FamilyRun run{data};
        run.MakeTheFirstChild();
        EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.WinTheFirstLevel();
        // The parents' area lists the children of a family with more than one, with the account's logout beside them.
        run.session.Await(FamilyRun::Manager().ProfileManager->SynchronizedCreate("Ben"));
        account = FamilyRun::Manager().session->Data.userData->user->uuid;
        run.OpenSettings();
        EXPECT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
        EXPECT_TRUE(run.ThroughTheBrowser(ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"), parent));
        EXPECT_TRUE(run.InRealTime([&] { return run.SignedInAs(account); }));
        EXPECT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
    }

    std::string SharedLogin() const { return SharedLoginIn(data); }

    Platform::TemporaryFolder data;
    const std::string parent = NewParent();
    std::string account;
};

/// The program's warnings, errors and logout lines since the `from`-th line of its log, for a failure's message.
std::string LogSince(const FamilyRun& run, std::size_t from)
{
    std::string lines;
    for (auto line = run.session.log.begin() + static_cast<std::ptrdiff_t>(from); line != run.session.log.end(); ++line)
        if (line->type != Engine::LogType::Log || line->text.find("ogout") != std::string::npos)
            lines += "\n  " + line->text.substr(0, 300);
    return lines;
}

/// From the game into the parents' area, behind its gate, where a parent's account shows its logout.
testing::AssertionResult ToTheLogout(FamilyRun& run)
{
    FamilyRun::Manager().GoToProfileMenu();
    // The child's session quits first, and saves; the gate then asks, and clears its field as it opens.
    std::optional<Engine::Button> logout;
    const bool shown = run.InRealTime(
        [&] {
            const auto menu = Engine::Scenes().FindObject("GameMenu");
            if (!menu || Engine::Scenes().Active().Name() != Family::SceneNames::GameMenu)
                return false;
            if (const auto asking = OpenDialogs(true); !asking.empty()) {
                const auto input = asking.back()->Object().GetComponent<Engine::ControlScreen>()->Find("input");
                if (input.GetText("text").empty())
                    input.Set("text", std::string{"1980"});
                return false;
            }
            const auto& screen = *menu->GetComponent<Engine::ControlScreen>();
            for (const char* strip : {"portraitAccountManagement", "landscapeAccountManagement"}) {
                const auto button = screen.Find(strip).Find<Engine::Button>("logoutButton");
                if (screen.Find(strip).Visible() && button.Visible())
                    logout = button;
            }
            return logout.has_value();
        },
        40);
    if (!shown)
        return testing::AssertionFailure() << "no logout, " << Where();
    // The strip comes in with the list, and takes no taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(*logout);
    return testing::AssertionSuccess();
}

/// Seconds for which the cloud's synchronisers hold back their requests after a server error, and a little more.
constexpr double CloudPauseAfterAServerError = 16;

const std::string LogoutNoConnection = "Log out | You are not connected to the internet. Connect and try again.";
const std::string LogoutSomethingWrong = "Log out | Something unexpected happened. Please try again.";

/// The parent signs in again on the device where the family logged out: from the onboarding of the anonymous account
/// that the logout left, through the browser, into the game.
testing::AssertionResult SignInAgain(FamilyRun& run, const AParentsFamily& family)
{
    if (!run.Reaches(Family::SceneNames::OnboardingProfile))
        return testing::AssertionFailure() << "no onboarding, " << Where();
    run.session.RunFor(1);
    if (!run.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), family.parent))
        return testing::AssertionFailure() << "no browser";
    if (!run.InRealTime([&] { return run.SignedInAs(family.account); }))
        return testing::AssertionFailure() << "not signed in, " << Where();
    if (!run.Reaches(Family::SceneNames::IslandsOverview))
        return testing::AssertionFailure() << "no overview";
    run.session.Await(FamilyRun::Manager().GoToGame(false));
    return run.Reaches(Algebra::SceneNames::Title);
}

/// The parent logs out in the parents' area, and the requests that `chosen` picks meet each fault in turn, once and
/// with the server down through the retry too. Between the faults the parent signs in again on the next start.
void SweepTheLogout(const std::function<bool(const std::string&, int)>& chosen,
                    const std::vector<int>& downFor = {1, 2})
{
    AParentsFamily family;
    ASSERT_FALSE(family.account.empty());
    auto run = std::make_unique<FamilyRun>(family.data);
    run->network.ShapeRoutes(FamilyRoute);
    // After a logout, the next start finds the anonymous account that it left, without children, and the family's
    // own account gone from the device's shared login.
    const auto restartSignedOut = [&](const std::string& what) {
        run.reset();
        run = std::make_unique<FamilyRun>(family.data);
        run->network.ShapeRoutes(FamilyRoute);
        ASSERT_TRUE(StepUntil(*run, StartSettled)) << what << ": the restart, " << Where();
        EXPECT_FALSE(SignedInAs(family.account)) << what << ": the restart";
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 0) << what << ": the restart";
        EXPECT_EQ(family.SharedLogin().find(family.account), std::string::npos) << what << ": the restart";
        ASSERT_TRUE(SignInAgain(*run, family)) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the child's star comes back with the account";
    };
    ASSERT_TRUE(StepUntil(*run, StartSettled)) << Where();
    EnterTheGame(*run);
    Requests requests;
    {
        ASSERT_TRUE(ToTheLogout(*run));
        run->session.RunFor(0.5);
        const auto since = run->network.Exchanges().size();
        Answer(*run);
        ASSERT_TRUE(run->InRealTime([] { return Engine::Scenes().Active().Name() == Family::LoginMenu::SceneName; }));
        ASSERT_TRUE(StepUntil(*run, [] { return !ASpinnerShows() && !DialogTexts().empty(); })) << Where();
        requests = RequestsSince(run->network, since);
        restartSignedOut("the clean logout");
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(
        requests, [&](const std::string&) { return downFor; },
        [&](const SweepRow& row, bool& met) {
            const auto& [route, occurrence, fault, times, what] = row;
            ASSERT_TRUE(ToTheLogout(*run)) << what;
            run->session.RunFor(0.5);
            ASSERT_THAT(DialogTexts(true), testing::ElementsAre(testing::StartsWith("Log out | Log out of "))) << what;
            run->network.Spoil(route, occurrence, fault, times);
            const auto logged = run->session.log.size();
            Answer(*run);
            // The logout tells a failure of its own with Retry, and once the retry has failed too, offers to log
            // out all the same; what goes wrong after it, in the new anonymous account, the start tells.
            int asked = 0;
            while (StepUntil(*run,
                             [] {
                                 return !ASpinnerShows() &&
                                        (!DialogTexts(true).empty() ||
                                         Engine::Scenes().Active().Name() == Family::SceneNames::OnboardingProfile);
                             }) &&
                   !DialogTexts(true).empty() && ++asked < 4) {
                const auto texts = DialogTexts(true);
                ASSERT_EQ(texts.size(), 1u) << what << ", " << Where();
                const auto& text = texts.back();
                if (text == LogoutNoConnection || text == LogoutSomethingWrong) {
                    const bool unreached =
                        fault.kind == RequestFault::Kind::NoAnswer || fault.kind == RequestFault::Kind::Dropped;
                    EXPECT_EQ(text, unreached ? LogoutNoConnection : LogoutSomethingWrong) << what;
                    // The cloud's synchronisers hold back every request for a while after a server error; a
                    // parent who tries again at once meets that pause, not the server.
                    if (fault.kind == RequestFault::Kind::Status && (fault.status == 429 || fault.status >= 500))
                        run->session.RunFor(CloudPauseAfterAServerError);
                    Answer(*run);
                } else if (text.starts_with("Log out anyway? | ")) {
                    EXPECT_EQ(times, 2) << what << ": offered to force after one failure" << LogSince(*run, logged);
                    Answer(*run);
                } else if (text.starts_with("Something went wrong | ") &&
                           text.find("[CreateStubUser]") != std::string::npos) {
                    // The new anonymous account could not be made, and its making asks to try again.
                    Answer(*run);
                } else if (text.starts_with("Keep your family's progress safe | ")) {
                    // The logout is done, and the login menu offers a parent's account anew.
                    break;
                } else {
                    ADD_FAILURE() << what << ": the dialog \"" << text << "\"";
                    Answer(*run);
                }
            }
            met = run->network.SpoiledRequestCame();
            EXPECT_FALSE(ASpinnerShows()) << what << ", " << Where();
            EXPECT_FALSE(SignedInAs(family.account)) << what << ", " << Where();
            EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 0) << what << ": the children left the device";
            EXPECT_EQ(family.SharedLogin().find(family.account), std::string::npos)
                << what << ": the shared login, " << family.SharedLogin();
            EXPECT_THAT(family.SharedLogin(), testing::Not(testing::StartsWith("unreadable"))) << what;
            restartSignedOut(what);
        });
}

TEST(FamilyFaults, AFaultAtEachRequestOfALogoutsRevocationIsRetriedThenForcedAndLeavesNothingHalfRemoved)
{
    SweepTheLogout([](const std::string& route, int) { return route.ends_with("/revocation"); });
}

/// The children's saves before a logout: each of the synchronisation's routes once, for the first child that asks.
bool SavesBeforeTheLogout(const std::string& route, int occurrence, bool blobs)
{
    return occurrence == 1 && !route.ends_with("/revocation") && route.find("/users/stub") == std::string::npos &&
           !route.ends_with("/token") && !route.ends_with("/data") &&
           (route.find("/family/v1/") == std::string::npos && route.find("/v2/storage/") == std::string::npos) == blobs;
}

TEST(FamilyFaults, AFaultAtEachFamilyServiceRequestOfTheSavesBeforeALogoutIsRetriedAndLeavesNothingHalfRemoved)
{
    SweepTheLogout(
        [](const std::string& route, int occurrence) {
            return AtTheFamilyService(route) && SavesBeforeTheLogout(route, occurrence, false);
        },
        {1});
}

TEST(FamilyFaults, AFaultAtEachCloudRequestOfTheSavesBeforeALogoutIsRetriedAndLeavesNothingHalfRemoved)
{
    SweepTheLogout(
        [](const std::string& route, int occurrence) {
            return !AtTheFamilyService(route) && SavesBeforeTheLogout(route, occurrence, false);
        },
        {1});
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheBlobsSavedBeforeALogoutIsRetriedAndLeavesNothingHalfRemoved)
{
    SweepTheLogout(
        [](const std::string& route, int occurrence) { return SavesBeforeTheLogout(route, occurrence, true); }, {1});
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheAnonymousAccountAfterALogoutLeavesTheFamilySignedOutWhole)
{
    SweepTheLogout(
        [](const std::string& route, int) {
            return route.find("/users/stub") != std::string::npos || route.ends_with("/token") ||
                   route.ends_with("/data");
        },
        {1});
}

/// A parent's account at the services with one child, Ann, whose won level the cloud holds: the anonymous account's
/// child won it, the parent then signed up, and the next start took it up to the cloud. The app in which the parent
/// signed up shares the login of a device that outlives it.
struct AParentWithAChild {
    AParentWithAChild()
    {
        const Platform::TemporaryFolder first;
        {
            FamilyRun run{first, device.Path()};
            run.MakeTheFirstChild();
            EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
            run.WinTheFirstLevel();
            account = FamilyRun::Manager().session->Data.userData->user->uuid;
            run.OpenSettings();
            EXPECT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
            EXPECT_TRUE(run.ThroughTheBrowser(ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"), parent));
            EXPECT_TRUE(run.InRealTime([&] { return run.SignedInAs(account); }));
        }
        FamilyRun later{first, device.Path()};
        EXPECT_TRUE(StepUntil(later, StartSettled)) << Where();
        EnterTheGame(later);
        EXPECT_TRUE(CloudHolds(later, *FamilyRun::Manager().ProfileManager->Current(), 1));
    }

    const Platform::TemporaryFolder device;

    const std::string parent = NewParent();
    std::string account;
};

/// The login screen's own word of a sign-in that failed, with its retry, if it shows one.
std::optional<std::string> LoginScreenFailure()
{
    const auto menu = Engine::Scenes().FindObject("LoginMenu");
    if (!menu || Engine::Scenes().Active().Name() != Family::LoginMenu::SceneName)
        return std::nullopt;
    const auto& screen = *menu->GetComponent<Engine::ControlScreen>();
    if (!screen.Find("retryButton").Visible() || screen.Find("webSpinner").Visible())
        return std::nullopt;
    return screen.Find<Engine::Text>("message").Value();
}

/// A sign-in on a new device has come to rest: a dialog, the login screen's failure, or the onboarding or the
/// family's overview with nothing in front.
bool SignInSettled()
{
    if (ASpinnerShows())
        return false;
    if (!DialogTexts(true).empty() || LoginScreenFailure())
        return true;
    const auto scene = Engine::Scenes().Active().Name();
    return DialogTexts().empty() &&
           (scene == Family::SceneNames::IslandsOverview || scene == Family::SceneNames::OnboardingProfile);
}

/// How many sign-in pages the program has opened in the browser; the page that ends the browser's session at a logout
/// is none.
std::size_t SignInPagesOpened(const FamilyRun& run)
{
    const auto page = Testing::LocalServices::Settings().authorizationServer.authorizationEndpoint;
    return static_cast<std::size_t>(std::ranges::count_if(
        run.session.device.openedUrls, [&](const std::string& url) { return url.starts_with(page); }));
}

/// The parent signs in on the sign-in page that the program opened last, as the browser's person does.
void SignInOnThePage(FamilyRun& run, const std::string& parent)
{
    const auto page = Testing::LocalServices::Settings().authorizationServer.authorizationEndpoint;
    const std::string url = *std::ranges::find_if(run.session.device.openedUrls | std::views::reverse,
                                                  [&](const std::string& opened) { return opened.starts_with(page); });
    Testing::PlainBrowser person{run.session};
    const auto redirect = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(url)), "redirect_uri").value_or("");
    person.Send({.url = person.SignIn(url, redirect, parent, FamilyRun::ParentPassword)});
}

/// What the family host tells of a sign-in that failed: its login screen's own word when the browser's answer could
/// not be turned into a token, and its dialog when what came after failed.
const std::string SignInUnfinished = "the login screen: The sign-in did not finish. Please try again.";
std::string WentWrongIn(const std::string& signIn)
{
    return "Something went wrong | Something unexpected happened. Please try again.   [" + signIn +
           "]\nGlimmerax Algebra v1.0.0\nx86_64 (debian)";
}
const std::string SignInWentWrong = WentWrongIn("LoginWithBrowserToken");

/// The parent follows a sign-in that the browser has begun until it comes to rest: answers each dialog, tries again
/// from the login screen's failure, and signs in on each sign-in page that the program opens anew. Gives what the
/// program told on the way.
std::vector<std::string> AnswerTheSignIn(FamilyRun& run, const std::string& parent, const std::string& what)
{
    std::vector<std::string> told;
    for (int step = 0; step < 4; ++step) {
        const auto pages = SignInPagesOpened(run);
        if (!StepUntil(run, [&] { return SignInSettled() || SignInPagesOpened(run) > pages; })) {
            ADD_FAILURE() << what << ": the sign-in never settles, " << Where();
            break;
        }
        if (SignInPagesOpened(run) > pages) {
            SignInOnThePage(run, parent);
        } else if (const auto texts = DialogTexts(true); !texts.empty()) {
            EXPECT_EQ(texts.size(), 1u) << what << ", " << Where();
            told.push_back(texts.back());
            Answer(run);
        } else if (const auto failure = LoginScreenFailure()) {
            told.push_back("the login screen: " + *failure);
            run.session.Click(ScreenOf("LoginMenu").Find<Engine::Button>("retryButton"));
        } else {
            break;
        }
    }
    return told;
}

/// The family's service says that it has no such child, or the blob store that it has not her save: a sign-in takes
/// her off the device, as one deleted on another, and tells nothing; the list at the next start brings her back.
bool AChildGone(const std::string& route, const RequestFault& fault)
{
    constexpr int NotFound = 404;
    const bool atTheBlobStore = !AtTheFamilyService(route) && !InTheCloud(route) && !route.ends_with("/token");
    return fault.kind == RequestFault::Kind::Status && fault.status == NotFound && route.starts_with("GET ") &&
           ((AtTheFamilyService(route) && route.ends_with("/family/{id}")) || atTheBlobStore);
}

/// One word of the failure, the host's own for the request that failed. A metadata request's answer has no body that
/// a garbling could spoil. The cloud's synchronisers try a request that the cloud or the blob store refused once more
/// by themselves, after a new token for a 401: one that then goes through tells nothing, and the sign-in is whole.
void ExpectToldOnce(const std::vector<std::string>& told, const std::string& route, const RequestFault& fault,
                    const std::string& what)
{
    constexpr int ServerError = 500;
    const bool refusedByTheCloud = !AtTheFamilyService(route) && !route.ends_with("/token") &&
                                   fault.kind == RequestFault::Kind::Status && fault.status < ServerError;
    if ((fault.kind == RequestFault::Kind::Garbled && route.starts_with("HEAD ")) || AChildGone(route, fault))
        EXPECT_THAT(told, testing::IsEmpty()) << what;
    else if (refusedByTheCloud)
        EXPECT_THAT(told, testing::AnyOf(testing::IsEmpty(), testing::ElementsAre(SignInWentWrong))) << what;
    else
        EXPECT_THAT(told, testing::ElementsAre(route.ends_with("/token") ? SignInUnfinished : SignInWentWrong)) << what;
}

/// A new device's first start, at rest at the onboarding on the anonymous account that it made.
void ToTheOnboarding(FamilyRun& run)
{
    run.network.ShapeRoutes(FamilyRoute);
    EXPECT_TRUE(run.Reaches(Family::SceneNames::OnboardingProfile));
    run.session.RunFor(1);
}

/// A parent without an account taps the onboarding's login and signs up from the page that the browser opens.
void SignUpFromTheOnboarding(FamilyRun& run, const std::string& parent)
{
    const auto pages = SignInPagesOpened(run);
    run.session.Click(ScreenOf("Onboarding").Find<Engine::Button>("login"));
    EXPECT_TRUE(run.InRealTime([&] { return SignInPagesOpened(run) > pages; }));
    const std::string page = run.session.device.openedUrls.back();
    Testing::PlainBrowser person{run.session};
    const auto redirect = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri").value_or("");
    person.Send({.url = person.SignUp(page, redirect, parent, FamilyRun::ParentPassword)});
}

/// On a new device, whose start made an anonymous account, the parent taps the onboarding's login and signs in through
/// the browser; the requests that `chosen` picks meet each fault in turn. The parent answers what the program asks,
/// and signs in again when it opens the browser anew.
void SweepTheBrowserSignIn(const std::function<bool(const std::string&, int)>& chosen)
{
    const AParentWithAChild family;
    ASSERT_FALSE(family.account.empty());
    // Signed in: the parent's account on the device and in its shared login, and Ann with her level won. A failure that
    // was told may leave the children, or Ann's progress, to the next start's synchronisation.
    const auto signedIn = [&](FamilyRun& run, const Platform::TemporaryFolder& data, const std::string& what,
                              bool whole) {
        EXPECT_TRUE(run.SignedInAs(family.account)) << what << ", " << Where();
        EXPECT_NE(SharedLoginIn(data).find(family.account), std::string::npos) << what << ": the shared login";
        const int children = FamilyRun::Manager().ProfileManager->Count();
        EXPECT_EQ(children, whole ? 1 : children) << what << ": Ann on the device";
        if (children != 1)
            return;
        EnterTheGame(run);
        const int won = FamilyRun::LevelsWon();
        EXPECT_EQ(won, whole ? 1 : won) << what << ": Ann's star";
        // A child that plays on without her progress must not give the cloud less than it holds.
        run.session.RunFor(3);
    };
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        FamilyRun clean{data};
        ToTheOnboarding(clean);
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(clean.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), family.parent));
        ASSERT_TRUE(StepUntil(clean, SignInSettled)) << Where();
        ASSERT_EQ(Engine::Scenes().Active().Name(), Family::SceneNames::IslandsOverview) << Where();
        requests = RequestsSince(clean.network, since);
        signedIn(clean, data, "the clean sign-in", true);
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        {
            FamilyRun run{data};
            ToTheOnboarding(run);
            run.network.Spoil(route, occurrence, fault);
            ASSERT_TRUE(run.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), family.parent))
                << what;
            const auto told = AnswerTheSignIn(run, family.parent, what);
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            ExpectToldOnce(told, route, fault, what);
            EXPECT_EQ(Engine::Scenes().Active().Name(), Family::SceneNames::IslandsOverview) << what << ", " << Where();
            EXPECT_FALSE(ASpinnerShows()) << what;
            signedIn(run, data, what,
                     (told.empty() && !AChildGone(route, fault)) || route.ends_with("/token") ||
                         route.ends_with("/data"));
        }
        FamilyRun restarted{data};
        ASSERT_TRUE(StepUntil(restarted, StartSettled)) << what << ": the restart, " << Where();
        signedIn(restarted, data, what + ": the restart", true);
    });
}

/// The sign-in's token and the account read with it.
bool TheTokenAndTheAccount(const std::string& route)
{
    return route.ends_with("/token") || route.ends_with("/data");
}

TEST(FamilyFaults, AFaultAtEachRequestOfAParentsBrowserSignInForTheTokenOrTheAccountIsToldAndTheNextTrySignsInWhole)
{
    SweepTheBrowserSignIn([](const std::string& route, int) { return TheTokenAndTheAccount(route); });
}

TEST(FamilyFaults, AFaultAtEachRequestOfAParentsBrowserSignInForTheChildrenIsToldAndTheNextStartBringsThem)
{
    SweepTheBrowserSignIn(
        [](const std::string& route, int) { return AtTheFamilyService(route) && !TheTokenAndTheAccount(route); });
}

/// The sign-in's synchronisation of the family's children with the cloud, on the cloud's own routes or the blob
/// store's, the first of each route: the game's entry synchronises the child again with the same requests.
bool SignInToTheCloud(const std::string& route, int occurrence, bool blobs)
{
    return occurrence == 1 && !AtTheFamilyService(route) && !route.ends_with("/token") &&
           (route.find("/v2/storage/") == std::string::npos) == blobs;
}

TEST(FamilyFaults, AFaultAtEachCloudRequestOfAParentsBrowserSignInIsToldAndTheNextStartBringsEveryStar)
{
    SweepTheBrowserSignIn(
        [](const std::string& route, int occurrence) { return SignInToTheCloud(route, occurrence, false); });
}

TEST(FamilyFaults, AFaultAtEachBlobStoreLookOfAParentsBrowserSignInIsToldAndTheNextStartBringsEveryStar)
{
    SweepTheBrowserSignIn([](const std::string& route, int occurrence) {
        return route.starts_with("HEAD ") && SignInToTheCloud(route, occurrence, true);
    });
}

TEST(FamilyFaults, AFaultAtEachBlobStoreReadOfAParentsBrowserSignInIsToldAndTheNextStartBringsEveryStar)
{
    SweepTheBrowserSignIn([](const std::string& route, int occurrence) {
        return !route.starts_with("HEAD ") && SignInToTheCloud(route, occurrence, true);
    });
}

/// On a new device, a parent without an account taps the onboarding's login and signs up from the page; the requests
/// that `chosen` picks meet each fault in turn. Told of a failure, the parent tries again, and signs in on the page
/// with the account that the sign-up made.
void SweepTheBrowserSignUp(const std::function<bool(const std::string&, int)>& chosen)
{
    // Signed in as the new parent, whole: no longer the anonymous account, and in the device's shared login.
    const auto signedUp = [](const Platform::TemporaryFolder& data, const std::string& parent,
                             const std::string& what) {
        const auto& session = FamilyRun::Manager().session->Data;
        const bool known = session.userData && session.userData->user;
        EXPECT_TRUE(FamilyRun::Manager().LoginAccessController->LoggedIn() && known && !session.IsStubUser() &&
                    session.userData->user->username == parent)
            << what << ", " << Where();
        if (known)
            EXPECT_NE(SharedLoginIn(data).find(session.userData->user->uuid), std::string::npos)
                << what << ": the shared login";
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 0) << what;
    };
    Requests requests;
    std::string landing;
    {
        const Platform::TemporaryFolder data;
        const auto parent = NewParent();
        FamilyRun clean{data};
        ToTheOnboarding(clean);
        const auto since = clean.network.Exchanges().size();
        SignUpFromTheOnboarding(clean, parent);
        ASSERT_TRUE(StepUntil(clean, SignInSettled)) << Where();
        ASSERT_THAT(DialogTexts(), testing::IsEmpty());
        landing = Engine::Scenes().Active().Name();
        requests = RequestsSince(clean.network, since);
        signedUp(data, parent, "the clean sign-up");
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        const auto parent = NewParent();
        {
            FamilyRun run{data};
            ToTheOnboarding(run);
            run.network.Spoil(route, occurrence, fault);
            SignUpFromTheOnboarding(run, parent);
            const auto told = AnswerTheSignIn(run, parent, what);
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            ExpectToldOnce(told, route, fault, what);
            EXPECT_EQ(Engine::Scenes().Active().Name(), landing) << what << ", " << Where();
            EXPECT_FALSE(ASpinnerShows()) << what;
            signedUp(data, parent, what);
        }
        FamilyRun restarted{data};
        ASSERT_TRUE(StepUntil(restarted, StartSettled)) << what << ": the restart, " << Where();
        signedUp(data, parent, what + ": the restart");
    });
}

TEST(FamilyFaults, AFaultAtEachRequestOfANewParentsSignUpThroughTheBrowserIsToldAndTheNextTrySignsInWhole)
{
    SweepTheBrowserSignUp([](const std::string& route, int) { return !InTheCloud(route); });
}

/// A parent signs up from the onboarding, which turns the anonymous account into the parent's, and a request that
/// reads the account fails: a refusal signs it out, and with it the anonymous account that it was; a server's error
/// leaves the anonymous account signed in. The login screen opens the page again, and the parent closes it. Either
/// way the onboarding that follows has an anonymous account signed in, on which the first child is made.
TEST(FamilyFaults, ASignUpWhoseAccountIsRefusedAndThenCancelledLeavesTheOnboardingOnAnAnonymousAccount)
{
    using enum RequestFault::Kind;
    for (const RequestFault& fault : {RequestFault{Status, 401}, RequestFault{Status, 500}}) {
        const std::string what = "the account's data: " + fault.Describe();
        const Platform::TemporaryFolder data;
        FamilyRun run{data};
        ToTheOnboarding(run);
        const auto& exchanges = run.network.Exchanges();
        const auto read = std::ranges::find_if(
            exchanges, [&](const Wiretap::Exchange& exchange) { return exchange.request.url.ends_with("/data"); });
        ASSERT_NE(read, exchanges.end()) << "the start read the anonymous account's data";
        run.network.Spoil(run.network.Route(read->request), 1, fault);
        const auto pages = SignInPagesOpened(run);
        SignUpFromTheOnboarding(run, NewParent());
        ASSERT_TRUE(StepUntil(run, SignInSettled)) << what << ", " << Where();
        EXPECT_THAT(DialogTexts(true), testing::ElementsAre(SignInWentWrong)) << what;
        Answer(run);
        EXPECT_TRUE(StepUntil(
            run,
            [&] { return SignInPagesOpened(run) > pages + 1 && ScreenOf("LoginMenu").Find("cancelButton").Visible(); }))
            << what << ": the page opened again, " << Where();
        run.session.Click(ScreenOf("LoginMenu").Find<Engine::Button>("cancelButton"));
        ASSERT_TRUE(StepUntil(
            run,
            [] { return StartSettled() && Engine::Scenes().Active().Name() == Family::SceneNames::OnboardingProfile; }))
            << what << ", " << Where();
        EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what;
        EXPECT_TRUE(FamilyRun::Manager().LoginAccessController->LoggedIn() &&
                    FamilyRun::Manager().session->Data.IsStubUser())
            << what << ": anonymous, " << Where();
        run.MakeTheFirstChild();
        EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title)) << what << ", " << Where();
    }
}

/// How a parent on the device's anonymous account signs in from the settings page: with a new account or an existing
/// one.
struct AccountEntry {
    const char* name;
    bool signUp;
};

/// The parent opens the sign-in page from the settings page; it is open once this returns.
testing::AssertionResult OpenTheSignInPage(FamilyRun& run, const AccountEntry& entry)
{
    const auto pages = SignInPagesOpened(run);
    run.OpenSettings();
    if (!run.Reaches(Family::SceneNames::SettingsPage))
        return testing::AssertionFailure() << "no settings page";
    run.session.RunFor(1);
    run.session.Click(ScreenOf("SettingsPage").Find<Engine::Button>(entry.signUp ? "signupButton" : "loginButton"));
    if (!run.InRealTime([&] { return SignInPagesOpened(run) > pages; }))
        return testing::AssertionFailure() << "no sign-in page, " << Where();
    return testing::AssertionSuccess();
}

/// The parent answers what a failed sign-in tells and closes the page that it opens again, until the program is at
/// rest with nothing in front of it.
testing::AssertionResult GiveUpTheSignIn(FamilyRun& run)
{
    for (int step = 0; step < 6; ++step) {
        const auto pages = SignInPagesOpened(run);
        const auto rest = [&] {
            if (SignInPagesOpened(run) > pages || !DialogTexts(true).empty())
                return true;
            if (ASpinnerShows() || !DialogTexts().empty())
                return false;
            const auto menu = Engine::Scenes().FindObject("LoginMenu");
            if (menu && Engine::Scenes().Active().Name() == Family::LoginMenu::SceneName)
                return menu->GetComponent<Engine::ControlScreen>()->Find("cancelButton").Visible();
            return StartSettled() || Engine::Scenes().Active().Name() == Family::SceneNames::SettingsPage;
        };
        if (!StepUntil(run, rest))
            return testing::AssertionFailure() << "never at rest, " << Where();
        if (!DialogTexts(true).empty()) {
            Answer(run);
        } else if (Engine::Scenes().Active().Name() == Family::LoginMenu::SceneName) {
            run.session.Click(ScreenOf("LoginMenu").Find<Engine::Button>("cancelButton"));
        } else if (SignInPagesOpened(run) == pages) {
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "still asking, " << Where();
}

/// A family plays on the device's anonymous account, and the parent then signs up or logs in from the settings page;
/// the request that reads the account, or the one after it that lists the children, is refused or
/// fails at the server. Once the parent has given up, the host starts again: the child is on the device with her star,
/// or her account's sign-in brings her back with it.
TEST(FamilyFaults, ASignInFromAnAnonymousFamilyThatFailsAtItsAccountOrItsChildrenLeavesTheChildAndHerStar)
{
    using enum RequestFault::Kind;
    const std::string existing = NewParent();
    {
        const Platform::TemporaryFolder other;
        FamilyRun run{other};
        ToTheOnboarding(run);
        SignUpFromTheOnboarding(run, existing);
        ASSERT_TRUE(run.InRealTime([] {
            return FamilyRun::Manager().LoginAccessController->LoggedIn() &&
                   !FamilyRun::Manager().session->Data.IsStubUser();
        })) << "the parent who logs in has an account";
    }
    const std::vector<AccountEntry> entries{{"the sign-up", true}, {"the login", false}};
    for (const auto& entry : entries) {
        for (const bool children : {false, true}) {
            for (const RequestFault& fault : {RequestFault{Status, 401}, RequestFault{Status, 500}}) {
                const std::string what = std::string{entry.name} + ", " +
                                         (children ? "the children's list: " : "the account's data: ") +
                                         fault.Describe();
                const std::string parent = entry.signUp ? NewParent() : existing;
                // A row that fails fatally ends there, and the next goes on.
                [&] {
                    const Platform::TemporaryFolder data;
                    std::string child;
                    {
                        FamilyRun run{data};
                        run.network.ShapeRoutes(FamilyRoute);
                        run.MakeTheFirstChild();
                        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title)) << what;
                        run.WinTheFirstLevel();
                        child = Algebra::ProfileContext::Instance()->Profile().Id();
                        const auto anonymous = FamilyRun::Manager().session->Data.userData->user->uuid;
                        const auto parentAccount = [] {
                            const auto& user = FamilyRun::Manager().session->Data.userData;
                            return user && user->user ? user->user->uuid : std::string{};
                        };
                        ASSERT_TRUE(OpenTheSignInPage(run, entry)) << what;
                        // The first request that reads the account after the page, or the family service's next one.
                        bool read = false;
                        bool met = false;
                        run.network.spoilAtRandom =
                            [&](const Engine::HttpRequest& request) -> std::optional<RequestFault> {
                            const auto route = run.network.Route(request);
                            const bool account = route.ends_with("/data");
                            const bool spoiled =
                                !met && (children ? read && !account && AtTheFamilyService(route) : account);
                            read = read || account;
                            met = met || spoiled;
                            return spoiled ? std::optional{fault} : std::nullopt;
                        };
                        // A sign-up opens the page that makes the account, a login the one that signs in.
                        SignInOnThePage(run, parent);
                        ASSERT_TRUE(GiveUpTheSignIn(run)) << what;
                        run.network.spoilAtRandom = nullptr;
                        ASSERT_TRUE(met) << what << ": the request never came";
                        // A sign-in that stays whole but for the children's list leaves the parent's account in the
                        // anonymous one's place, as a login without a fault does.
                        if (run.SignedInAs(parentAccount()) && parentAccount() != anonymous)
                            return;
                    }
                    FamilyRun restarted{data};
                    restarted.network.ShapeRoutes(FamilyRoute);
                    ASSERT_TRUE(StepUntil(restarted, StartSettled)) << what << ": the restart, " << Where();
                    const auto& profiles = *FamilyRun::Manager().ProfileManager;
                    const bool onTheDevice = std::ranges::any_of(
                        profiles.All(), [&](const auto& profile) { return profile->Id() == child; });
                    if (!onTheDevice) {
                        ASSERT_TRUE(restarted.Reaches(Family::SceneNames::OnboardingProfile))
                            << what << ", " << Where();
                        restarted.session.RunFor(1);
                        ASSERT_TRUE(
                            restarted.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), parent))
                            << what;
                        EXPECT_TRUE(StepUntil(restarted, SignInSettled)) << what << ", " << Where();
                    }
                    const auto& all = FamilyRun::Manager().ProfileManager->All();
                    ASSERT_TRUE(std::ranges::any_of(all, [&](const auto& profile) { return profile->Id() == child; }))
                        << what << ": the child neither on the device nor with her account, " << Where();
                    EnterTheGame(restarted);
                    EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": her star";
                }();
            }
        }
    }
}

/// The login menu offers an account of the device's shared login, with nothing in front of it.
bool OffersTheSharedLogin()
{
    const auto menu = Engine::Scenes().FindObject("LoginMenu");
    return menu && Engine::Scenes().Active().Name() == Family::LoginMenu::SceneName && !ASpinnerShows() &&
           DialogTexts().empty() && menu->GetComponent<Engine::ControlScreen>()->Find("continueButton").Visible();
}

/// The parent takes the account that the login menu offers.
void ContinueWithTheSharedLogin(FamilyRun& run)
{
    // The panel comes in with an animation, which takes the taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(ScreenOf("LoginMenu").Find<Engine::Button>("continueButton"));
}

TEST(FamilyFaults,
     AFaultAtEachRequestOfASignInThroughTheSharedLoginLeavesTheParentWholeOrAnonymousAndTheNextStartOffersItAgain)
{
    // The parent signed up in another app of the device, and this app starts for the first time.
    auto family = std::make_unique<AParentWithAChild>();
    ASSERT_FALSE(family->account.empty());
    // Signed in whole: the parent's account here and in the device's list, and Ann with her star. A failure that was
    // told may leave the children to the next start's synchronisation.
    const auto signedIn = [&](FamilyRun& run, const std::string& what, bool whole = true) {
        EXPECT_TRUE(run.SignedInAs(family->account)) << what << ", " << Where();
        EXPECT_NE(SharedLoginOn(family->device.Path()).find(family->account), std::string::npos)
            << what << ": the shared login";
        const int children = FamilyRun::Manager().ProfileManager->Count();
        EXPECT_EQ(children, whole ? 1 : children) << what << ": Ann on the device";
        if (children != 1)
            return;
        EnterTheGame(run);
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": Ann's star";
        run.session.RunFor(3);
    }; // The family's manager comes a few frames into a start.
    const auto settledAsTheParent = [&](FamilyRun& run) {
        return Family::BrimloFamilyManager::Instance && run.SignedInAs(family->account) && StartSettled();
    };
    const auto offered = [](FamilyRun& run, const std::string& what) {
        run.network.ShapeRoutes(FamilyRoute);
        EXPECT_TRUE(StepUntil(run, OffersTheSharedLogin)) << what << ": no shared login offered, " << Where();
    };
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        FamilyRun clean{data, family->device.Path()};
        offered(clean, "the clean run");
        const auto since = clean.network.Exchanges().size();
        ContinueWithTheSharedLogin(clean);
        ASSERT_TRUE(StepUntil(clean, [&] { return settledAsTheParent(clean); })) << Where();
        requests = RequestsSince(clean.network, since);
        signedIn(clean, "the clean run");
    }
    // The token for the shared account, the account read with it, and the family's children.
    ASSERT_TRUE(Swept(requests, 2,
                      [](const std::string& route) { return route.ends_with("/token") || AtTheFamilyService(route); }));

    // The token's exchange is tried three times before it fails.
    const auto down = [](const std::string& route) {
        return route.ends_with("/token") ? std::vector<int>{1, 3} : std::vector<int>{1};
    };
    EachFault(requests, down, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        // A refusal of the account's token by the family's service takes the parent out of the device's list, and so
        // does a grant or a device secret that the exchange refuses in so many words: that list is cleared.
        const bool atTheToken = route.ends_with("/token");
        const bool cleared =
            atTheToken && (fault.bodyName == "invalid_grant" || fault.bodyName == "invalid_device_secret");
        const bool refused = cleared || (!atTheToken && fault.kind == RequestFault::Kind::Status &&
                                         (fault.status == 400 || fault.status == 401));
        const Platform::TemporaryFolder data;
        bool parent = false;
        {
            FamilyRun run{data, family->device.Path()};
            offered(run, what);
            run.network.Spoil(route, occurrence, fault, times);
            ContinueWithTheSharedLogin(run);
            // A sign-in that fails falls back to an anonymous account of the app's own, at the onboarding. Three
            // tries that get no answer take longer than one step's minute.
            ASSERT_TRUE(StepUntil(run, StartSettled) || StepUntil(run, StartSettled))
                << what << ": the sign-in never settles, " << Where();
            // A screen at rest with nothing in front of it is the sign-in's end: while a refused account is still
            // being signed out, the spinner shows.
            if (DialogTexts().empty())
                EXPECT_EQ(run.network.Outstanding(), 0) << what << ": a request still out at rest, " << Where();
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            // The exchange's own word once its tries are used up; the sign-in's dialog for what failed after it, and
            // the start's for a later request.
            const auto texts = DialogTexts(true);
            if (cleared)
                EXPECT_EQ(texts, std::vector<std::string>{"Something went wrong | Saved session data is corrupt or "
                                                          "invalid, invalid data has been cleared. Please restart app "
                                                          "and log in again"})
                    << what;
            else if (atTheToken && fault.bodyName == "invalid_client")
                EXPECT_EQ(texts, std::vector<std::string>{"Something went wrong | SharedLoginTokenExchange failed with "
                                                          "unknown OAuth error: invalid_client"})
                    << what;
            else if (atTheToken)
                EXPECT_EQ(texts, times == 1 ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Something went wrong | "
                                                                       "SharedLoginTokenExchange failed"})
                    << what;
            else if (refused)
                // The sign-in's own, or that of the start's refresh of the login just after it.
                EXPECT_THAT(texts, testing::ElementsAre(testing::AnyOf(WentWrongIn("LoginWithSharedLoginUser"),
                                                                       WentWrongIn("LoginWithBrowserToken"))))
                    << what;
            else
                EXPECT_THAT(texts,
                            testing::AnyOf(testing::IsEmpty(),
                                           testing::ElementsAre(testing::AnyOf(WentWrongIn("LoginWithSharedLoginUser"),
                                                                               NoConnection, SomethingWrong))))
                    << what;
            const bool told = !texts.empty();
            if (told) {
                Answer(run);
                EXPECT_TRUE(StepUntil(run, [] { return StartSettled() && DialogTexts().empty(); }))
                    << what << ", " << Where();
            }
            EXPECT_FALSE(ASpinnerShows()) << what;
            parent = run.SignedInAs(family->account);
            EXPECT_FALSE(parent && refused) << what << ": the service refused the account, which stays signed in";
            if (parent) {
                // A child that the family's service said it has not is off the device until the next start.
                signedIn(run, what, !told && !AChildGone(route, fault));
            } else {
                EXPECT_TRUE(FamilyRun::Manager().LoginAccessController->LoggedIn()) << what << ": anonymous";
                EXPECT_TRUE(FamilyRun::Manager().session->Data.IsStubUser()) << what << ", " << Where();
                EXPECT_EQ(Engine::Scenes().Active().Name(), Family::SceneNames::OnboardingProfile) << what;
                EXPECT_EQ(SharedLoginOn(family->device.Path()).find(family->account) != std::string::npos, !refused)
                    << what << ": the shared login keeps the parent unless the service refused it";
            }
        }
        if (!parent && refused) {
            {
                FamilyRun restarted{data, family->device.Path()};
                ASSERT_TRUE(StepUntil(restarted, StartSettled)) << what << ": the restart, " << Where();
                EXPECT_FALSE(restarted.SignedInAs(family->account)) << what << ": the restart";
            }
            // The parent signs up anew in the other app, for the rows after.
            family = std::make_unique<AParentWithAChild>();
            return;
        }
        // The next start keeps the parent, or offers the shared login again, which then signs the parent in whole.
        FamilyRun restarted{data, family->device.Path()};
        if (!parent) {
            offered(restarted, what + ": the restart");
            ContinueWithTheSharedLogin(restarted);
        }
        ASSERT_TRUE(StepUntil(restarted, [&] { return settledAsTheParent(restarted); }))
            << what << ": the restart, " << Where();
        signedIn(restarted, what + ": the restart");
    });
}

/// The anonymous account of a start: its making at the family's service, its token and its data.
bool MakesTheAnonymousAccount(const std::string& route)
{
    return route.find("/users/stub") != std::string::npos || route.ends_with("/token") || route.ends_with("/data");
}

/// The making of an anonymous account tells a failed request by its own words, with a retry: the backend's error code
/// when its answer gives one, the failure's words again otherwise.
bool TheMakingsRetry(const std::string& text)
{
    constexpr std::string_view Title = "Something went wrong | ";
    constexpr std::string_view Context = "   [CreateStubUser] ";
    const auto context = text.find(Context);
    if (!text.starts_with(Title) || context == std::string::npos)
        return false;
    const std::string after = text.substr(context + Context.size());
    return after == text.substr(Title.size(), context - Title.size()) ||
           std::regex_match(after, std::regex{R"(Error #\d+)"});
}

const std::string TheAppCloses = "Something went wrong | If the problem persists, please contact support\nthe support "
                                 "pages of the maker's web site\nThe app will close now.";

TEST(FamilyFaults, AFaultAtEachRequestOfTheAnonymousAccountAtTheVeryFirstStartIsToldAndTheFamilyBeginsWhole)
{
    // The first start of an app on a device of its own: nothing is signed in, and no other app shares a login. The
    // parent answers each dialog; gives whether the program said that it closes.
    const auto toTheOnboarding = [](FamilyRun& run, const std::string& what) {
        run.network.ShapeRoutes(FamilyRoute);
        std::vector<std::string> told;
        while (StepUntil(run, StartSettled) && !DialogTexts(true).empty() && told.size() < 4) {
            told.push_back(DialogTexts(true).back());
            Answer(run);
            // The answered dialog goes out with an animation.
            run.session.RunFor(3);
            if (told.back() == TheAppCloses)
                break;
        }
        const bool closes = !told.empty() && told.back() == TheAppCloses;
        // A failed request of the making offers to try again, which then goes through; a failure that it cannot
        // read ends the first start, which says so; the start tells what fails after the making in its own words,
        // and the check of the new account's sign-in a refusal of it.
        if (closes)
            EXPECT_THAT(told, testing::ElementsAre(WentWrongIn("CreateStubUser"), TheAppCloses)) << what;
        else
            EXPECT_THAT(told, testing::AnyOf(testing::IsEmpty(), testing::ElementsAre(testing::Truly(TheMakingsRetry)),
                                             testing::ElementsAre(testing::AnyOf(
                                                 NoConnection, SomethingWrong, WentWrongIn("LoginWithBrowserToken")))))
                << what;
        if (!closes) {
            EXPECT_EQ(Engine::Scenes().Active().Name(), Family::SceneNames::OnboardingProfile)
                << what << ", " << Where() << ", told " << testing::PrintToString(told);
            EXPECT_FALSE(ASpinnerShows()) << what;
        }
        return closes;
    };
    // Signed in whole: an anonymous account of the app's own, saved, and in the device's list for the maker's apps.
    const auto anonymous = [](const Platform::TemporaryFolder& data, const std::string& what) {
        auto& manager = FamilyRun::Manager();
        EXPECT_TRUE(manager.LoginAccessController->LoggedIn()) << what << ", " << Where();
        EXPECT_TRUE(manager.session->Data.IsStubUser()) << what;
        const auto account = manager.LoginAccessController->CurrentUserID();
        EXPECT_TRUE(account && !account->empty()) << what;
        EXPECT_TRUE(manager.LoginAccessController->CurrentToken()) << what;
        const auto shared = SharedLoginIn(data);
        EXPECT_THAT(shared, testing::Not(testing::StartsWith("unreadable"))) << what;
        if (account)
            EXPECT_NE(shared.find(*account), std::string::npos) << what << ": the shared login, " << shared;
        return account.value_or("");
    };
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        FamilyRun clean{data};
        ASSERT_FALSE(toTheOnboarding(clean, "the clean start"));
        requests = RequestsSince(clean.network, 0);
        anonymous(data, "the clean start");
    }
    ASSERT_TRUE(Swept(requests, 2, MakesTheAnonymousAccount));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        std::string account;
        {
            FamilyRun run{data};
            run.network.Spoil(route, occurrence, fault);
            const bool closes = toTheOnboarding(run, what);
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            if (closes) {
                EXPECT_FALSE(FamilyRun::Manager().LoginAccessController->LoggedIn()) << what << ": nothing half made";
                EXPECT_FALSE(FamilyRun::Manager().session->Data.token) << what;
            } else {
                account = anonymous(data, what);
            }
        }
        // The next start goes on with the same account, or makes one whole after a start that closed.
        FamilyRun restarted{data};
        EXPECT_FALSE(toTheOnboarding(restarted, what + ": the restart"));
        EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the restart";
        const auto again = anonymous(data, what + ": the restart");
        if (!account.empty())
            EXPECT_EQ(again, account) << what << ": the restart";
    });
}

/// The family's token runs out while the app is away from the front for longer than the resume's check waits, and
/// the app comes back.
void AwayUntilTheTokenRunsOut(FamilyRun& run)
{
    Engine::Application::FocusChanged().Raise(false);
    RunOutTheToken();
    run.session.RunFor(7);
    Engine::Application::FocusChanged().Raise(true);
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheChecksOnResumeKeepsTheChildPlayingAndTheFamilySignedIn)
{
    auto family = std::make_unique<AFamily>();
    ASSERT_FALSE(family->account.empty());
    // The start refreshes the token that ran out while the app was closed, and the child plays.
    const auto playing = [&](FamilyRun& run, const std::string& what) {
        run.network.ShapeRoutes(FamilyRoute);
        ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start, " << Where();
        EnterTheGame(run);
        ASSERT_TRUE(StepUntil(run, Playing)) << what << ": the start, " << Where();
        ASSERT_TRUE(SignedInAs(family->account)) << what << ": the start";
        run.session.RunFor(3);
    };
    Requests requests;
    {
        FamilyRun clean{family->data};
        playing(clean, "the clean run");
        const auto since = clean.network.Exchanges().size();
        AwayUntilTheTokenRunsOut(clean);
        ASSERT_TRUE(StepUntil(clean, Playing)) << Where();
        clean.session.RunFor(3);
        requests = RequestsSince(clean.network, since);
        EXPECT_TRUE(SignedInAs(family->account));
        RunOutTheToken();
    }
    ASSERT_TRUE(Swept(requests, 1));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const bool refused = Refused(route, fault);
        bool signedIn = false;
        {
            FamilyRun run{family->data};
            playing(run, what);
            run.network.Spoil(route, occurrence, fault, times);
            AwayUntilTheTokenRunsOut(run);
            met = StepUntil(run, [&] { return run.network.SpoiledRequestCame(); });
            run.network.StopSpoiling();
            // Past the request's time limit, and the check's.
            if (met && fault.kind == RequestFault::Kind::NoAnswer)
                StepUntil(run, [] { return false; });
            run.session.RunFor(3);
            // The checks run behind the child's play, and tell nothing of a failure.
            EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ", " << Where();
            EXPECT_FALSE(ASpinnerShows()) << what;
            EXPECT_EQ(Engine::Scenes().Active().Name(), Algebra::SceneNames::Title) << what << ", " << Where();
            EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the child's star is kept";
            signedIn = SignedInAs(family->account);
            if (!refused)
                EXPECT_TRUE(signedIn) << what << ": only a refusal ends the session";
            if (signedIn)
                RunOutTheToken();
            else
                EXPECT_TRUE(Engine::Files().Exists(family->save)) << what << ": the family keeps its saves";
        }
        RestartsAsBefore(family, signedIn, what);
    });
}

/// A family at the services with two children: Ann, aged 7, who has won a level that the cloud holds, and Ben.
struct AFamilyOfTwo {
    AFamilyOfTwo()
    {
        FamilyRun run{data};
        run.MakeTheFirstChild();
        EXPECT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.WinTheFirstLevel();
        account = FamilyRun::Manager().session->Data.userData->user->uuid;
        ann = Algebra::ProfileContext::Instance()->Profile().Id();
        EXPECT_TRUE(CloudHolds(run, *FamilyRun::Manager().ProfileManager->Current(), 1));
        run.session.Await(FamilyRun::Manager().ProfileManager->SynchronizedCreate("Ben"));
    }

    Platform::TemporaryFolder data;
    std::string account;
    std::string ann;
};

/// What a parent changes about a child in the parents' area.
enum class Edit { Rename, NewAge, Delete };

/// The child as one side holds it: name and age, or nothing when it holds no such child.
struct ChildHeld {
    std::string nickname;
    int age = 0;

    bool operator==(const ChildHeld&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ChildHeld& child)
    {
        return out << (child.nickname.empty() ? "none" : child.nickname + ", " + std::to_string(child.age));
    }
};

ChildHeld HeldAs(const Brimlo::Profiles::ProfilePtr& child)
{
    if (!child)
        return {};
    return {child->Nickname(), Family::Runtime::ProfileExtensions::GetAge(*child)};
}

/// The child of that name as the device holds it.
Brimlo::Profiles::ProfilePtr OnTheDevice(const std::string& nickname)
{
    for (const auto& child : FamilyRun::Manager().ProfileManager->All())
        if (child->Nickname() == nickname)
            return child;
    return nullptr;
}

/// The child with that id as the family's service holds it, read past any spoiling.
ChildHeld AtTheService(FamilyRun& run, const std::string& id)
{
    run.network.StopSpoiling();
    const auto children =
        run.session.Await(FamilyRun::Manager().ProfileSystemInstaller->ResolveProfileService()->GetProfiles());
    const auto child = std::ranges::find(children, id, &Brimlo::Profiles::IProfile::Id);
    return child == children.end() ? ChildHeld{} : HeldAs(*child);
}

/// The device's child with that id.
ChildHeld OnTheDeviceById(const std::string& id)
{
    for (const auto& child : FamilyRun::Manager().ProfileManager->All())
        if (child->Id() == id)
            return HeldAs(child);
    return {};
}

/// The my-kids page lists the children that the device holds, and the panel, when it is open, names its child as the
/// device does.
std::string ScreenUnlikeTheDevice()
{
    const auto& page = ScreenOf("SettingsPage");
    const auto shown = RowLabels(page.Find<Engine::List>("profiles"));
    std::vector<std::string> held;
    for (const auto& child : FamilyRun::Manager().ProfileManager->All())
        held.push_back(child->Nickname());
    if (shown != held)
        return "the page lists " + testing::PrintToString(shown) + ", the device holds " + testing::PrintToString(held);
    const auto title = page.Find<Engine::Text>("title").Value();
    if (page.Find("profilePanel").Visible() && std::ranges::find(held, title) == held.end())
        return "the panel names " + title + ", whom the device does not hold";
    return {};
}

/// From the start, through the parents' gate, to the my-kids page with the panel of the child of that name open.
testing::AssertionResult ToTheChildsPanel(FamilyRun& run, const std::string& nickname)
{
    run.OpenSettings();
    if (!run.Reaches(Family::SceneNames::SettingsPage))
        return testing::AssertionFailure() << "no settings page, " << Where();
    const auto& page = ScreenOf("SettingsPage");
    run.session.Click(page.Find<Engine::Button>("myKidsTab"));
    run.session.StepFrames(2);
    const auto rows = page.Find<Engine::List>("profiles");
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.At(row).Entry().GetText("label") != nickname)
            continue;
        run.session.Click(rows.At(row).Entry().Find<Engine::Button>("button"));
        run.session.StepFrames(2);
        if (!page.Find("profilePanel").Visible())
            return testing::AssertionFailure() << "no panel for " << nickname;
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no " << nickname << " on the my-kids page";
}

/// On the open panel, the parent saves a new name or age in the details' form, or deletes the child once the dialog
/// has asked.
void MakeTheEdit(FamilyRun& run, Edit edit, const ChildHeld& wanted)
{
    const auto& page = ScreenOf("SettingsPage");
    if (edit == Edit::Delete) {
        run.session.Click(page.Find<Engine::Button>("deleteProfile"));
        run.session.RunFor(0.5);
        EXPECT_THAT(DialogTexts(true), testing::ElementsAre(testing::StartsWith("Delete this profile? | "))) << Where();
        Answer(run);
        return;
    }
    run.session.Click(page.Find<Engine::Button>("editDetails"));
    run.session.StepFrames(2);
    page.Find("nameField").Set("text", wanted.nickname);
    page.Find("ageField").Set("text", std::to_string(wanted.age));
    run.session.Click(page.Find<Engine::Button>("save"));
}

/// The edit has come to rest: no spinner, the details' form closed, and the panel closed after a deletion, or a
/// dialog that tells of a failure.
bool TheEditSettled(Edit edit)
{
    if (ASpinnerShows())
        return false;
    if (!DialogTexts(true).empty())
        return true;
    const auto& page = ScreenOf("SettingsPage");
    return !page.Find("detailsForm").Visible() && (edit != Edit::Delete || !page.Find("profilePanel").Visible());
}

/// The parent renames Ann, changes her age or deletes Ben in the parents' area, and the requests that `chosen` picks
/// meet each fault in turn. A failure is told in the page's own dialog, and the page lists what the device holds; the
/// next start finds the device and the family's service agreeing on the child, and Ann with her star. A parent told of
/// a failure makes the edit again, at once after a deletion and after the next start otherwise, which then goes
/// through whole.
void SweepTheEdit(Edit edit, const std::function<bool(const std::string&, int)>& chosen)
{
    auto family = std::make_unique<AFamilyOfTwo>();
    ASSERT_FALSE(family->ann.empty());
    std::string id = family->ann;
    // Each row changes the child anew: Ann takes turns between two names and two ages; a new Ben comes after each
    // deletion.
    const auto wantedNow = [&]() -> ChildHeld {
        const ChildHeld now = OnTheDeviceById(id);
        if (edit == Edit::Delete)
            return {};
        if (edit == Edit::Rename)
            return {now.nickname == "Ann" ? "Anna" : "Ann", now.age};
        return {now.nickname, now.age == 8 ? 9 : 8};
    };
    const auto started = [&](FamilyRun& run, const std::string& what) {
        run.network.ShapeRoutes(FamilyRoute);
        ASSERT_TRUE(StepUntil(run, StartSettled)) << what << ": the start, " << Where();
        ASSERT_TRUE(SignedInAs(family->account)) << what << ": the start";
    };
    // The device and the service hold the same child; Ann plays with her star. A device learns of a child that the
    // service no longer has when it synchronises the family's list, as the children's list over the game does, and
    // a deletion there then goes through; one that the service said it had not believes it.
    const auto agreed = [&](FamilyRun& run, const std::string& what, bool saidGone) {
        const ChildHeld device = OnTheDeviceById(id);
        const ChildHeld service = AtTheService(run, id);
        const bool goneAtTheService = edit == Edit::Delete && (saidGone || service == ChildHeld{});
        if (!goneAtTheService)
            EXPECT_EQ(device, service) << what << ": the device and the family's service";
        EnterTheGame(run);
        EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), family->ann) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": Ann's star";
        return device;
    };
    const auto editSettles = [&](FamilyRun& run, const std::string& what) {
        const bool settled = StepUntil(run, [&] { return TheEditSettled(edit); });
        EXPECT_TRUE(settled) << what << ": the edit never settles, " << Where();
        EXPECT_EQ(ScreenUnlikeTheDevice(), "") << what;
        return settled;
    };
    Requests requests;
    {
        FamilyRun clean{family->data};
        started(clean, "the clean run");
        if (edit == Edit::Delete)
            id = OnTheDevice("Ben")->Id();
        ASSERT_TRUE(ToTheChildsPanel(clean, OnTheDeviceById(id).nickname));
        const ChildHeld wanted = wantedNow();
        const auto since = clean.network.Exchanges().size();
        MakeTheEdit(clean, edit, wanted);
        ASSERT_TRUE(editSettles(clean, "the clean run"));
        ASSERT_THAT(DialogTexts(true), testing::IsEmpty());
        clean.session.RunFor(1);
        requests = RequestsSince(clean.network, since);
        EXPECT_EQ(OnTheDeviceById(id), wanted) << "the clean run";
        EXPECT_EQ(AtTheService(clean, id), wanted) << "the clean run";
        if (edit == Edit::Delete)
            id = clean.session.Await(FamilyRun::Manager().ProfileManager->SynchronizedCreate("Ben"))->Id();
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        ChildHeld wanted;
        bool whole = false;
        const bool saidGone =
            route.starts_with("DELETE ") && fault.kind == RequestFault::Kind::Status && fault.status == 404;
        {
            FamilyRun run{family->data};
            started(run, what);
            ASSERT_TRUE(ToTheChildsPanel(run, OnTheDeviceById(id).nickname)) << what;
            wanted = wantedNow();
            run.network.Spoil(route, occurrence, fault);
            MakeTheEdit(run, edit, wanted);
            ASSERT_TRUE(editSettles(run, what));
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            const auto told = DialogTexts(true);
            EXPECT_THAT(told, testing::AnyOf(testing::IsEmpty(), testing::ElementsAre(SomethingWrong))) << what;
            if (!told.empty()) {
                Answer(run);
                ASSERT_TRUE(StepUntil(run, [] { return DialogTexts().empty(); })) << what << ", " << Where();
                EXPECT_EQ(ScreenUnlikeTheDevice(), "") << what << ": after the dialog";
                if (edit == Edit::Delete && OnTheDeviceById(id) != wanted) {
                    ASSERT_TRUE(StepUntil(run, [] { return !ASpinnerShows(); })) << what;
                    const auto logged = run.session.log.size();
                    MakeTheEdit(run, edit, wanted);
                    ASSERT_TRUE(editSettles(run, what + ": again"));
                    EXPECT_THAT(DialogTexts(true), testing::IsEmpty()) << what << ": again" << LogSince(run, logged);
                }
            }
            // Nothing said, nothing failed. A failure told may leave the edit on the device until its next
            // synchronisation, which takes what the service holds.
            const ChildHeld device = OnTheDeviceById(id);
            const ChildHeld service = AtTheService(run, id);
            whole = device == wanted && (service == wanted || saidGone);
            if (told.empty())
                EXPECT_TRUE(whole) << what << ": the device holds " << device << ", the service " << service;
        }
        {
            FamilyRun restarted{family->data};
            started(restarted, what + ": the restart");
            const ChildHeld held = agreed(restarted, what + ": the restart", saidGone);
            if (held != wanted) {
                EXPECT_FALSE(whole) << what << ": the restart undid the edit";
                // The parent makes the edit again, which goes through.
                ASSERT_TRUE(ToTheChildsPanel(restarted, OnTheDeviceById(id).nickname)) << what;
                MakeTheEdit(restarted, edit, wanted);
                ASSERT_TRUE(editSettles(restarted, what + ": again"));
                EXPECT_THAT(DialogTexts(true), testing::IsEmpty()) << what << ": again";
                EXPECT_EQ(OnTheDeviceById(id), wanted) << what << ": again";
                EXPECT_EQ(AtTheService(restarted, id), wanted) << what << ": again";
            }
            if (edit == Edit::Delete && OnTheDeviceById(id) == ChildHeld{})
                id = restarted.session.Await(FamilyRun::Manager().ProfileManager->SynchronizedCreate("Ben"))->Id();
        }
    });
}

TEST(FamilyFaults, AFaultAtEachFamilyServiceRequestOfARenameIsToldAndLeavesTheChildWholeOnTheDeviceAndTheService)
{
    SweepTheEdit(Edit::Rename, [](const std::string& route, int) { return AtTheFamilyService(route); });
}

TEST(FamilyFaults, AFaultAtEachFamilyServiceRequestOfANewAgeIsToldAndLeavesTheChildWholeOnTheDeviceAndTheService)
{
    SweepTheEdit(Edit::NewAge, [](const std::string& route, int) { return AtTheFamilyService(route); });
}

/// The cloud's own routes, or the blob store's.
bool AtTheCloud(const std::string& route, bool blobs)
{
    return !AtTheFamilyService(route) && (route.find("/v2/storage/") == std::string::npos) == blobs;
}

TEST(FamilyFaults, AFaultAtEachCloudRequestOfTheSynchronisationsOfANewAgeKeepsTheChildWholeAndHerStar)
{
    SweepTheEdit(Edit::NewAge, [](const std::string& route, int) { return AtTheCloud(route, false); });
}

TEST(FamilyFaults, AFaultAtEachBlobStoreRequestOfTheSynchronisationsOfANewAgeKeepsTheChildWholeAndHerStar)
{
    SweepTheEdit(Edit::NewAge, [](const std::string& route, int) { return AtTheCloud(route, true); });
}

TEST(FamilyFaults, AFaultAtEachRequestOfAChildsDeletionIsToldAndTheNextTryDeletesTheChildEverywhere)
{
    SweepTheEdit(Edit::Delete, [](const std::string&, int) { return true; });
}

/// From wherever the family is, through the parents' gate, to the settings page, whose account page shows a parent's
/// account its logout.
testing::AssertionResult ToTheSettingsPage(FamilyRun& run)
{
    run.OpenSettings();
    if (!run.Reaches(Family::SceneNames::SettingsPage))
        return testing::AssertionFailure() << "no settings page, " << Where();
    run.session.RunFor(0.5);
    if (!ScreenOf("SettingsPage").Find("logoutButton").Visible())
        return testing::AssertionFailure() << "no logout on the settings page, " << Where();
    return testing::AssertionSuccess();
}

/// The settings page's logout has come to rest: a dialog that asks, or the launch that a logout begins again at rest.
bool TheSettingsLogoutSettled()
{
    if (ASpinnerShows())
        return false;
    if (!DialogTexts(true).empty())
        return true;
    return Engine::Scenes().Active().Name() != Family::SceneNames::SettingsPage && StartSettled();
}

/// What the launch after a logout tells of a failure in its own words: the making of a new anonymous account with its
/// retry; the sign-in of the device's anonymous account from the shared login, the exchange's word for a client that
/// the server does not know, and the word that the app then closes; the shared login cleared after a refusal; and the
/// login screen's word, or the refresh's for a refusal, when the check of the account fails.
bool TheLaunchTells(const std::string& text)
{
    return TheMakingsRetry(text) || text == WentWrongIn("LoginWithSharedLoginUser") || text == TheAppCloses ||
           text == "Something went wrong | SharedLoginTokenExchange failed with unknown OAuth error: invalid_client" ||
           text == "Something went wrong | Saved session data is corrupt or invalid, invalid data has been cleared. "
                   "Please restart app and log in again" ||
           text == NoConnection || text == SomethingWrong || text == WentWrongIn("LoginWithBrowserToken");
}

/// The parent logs out on the settings page, and the requests that `chosen` picks meet each fault in turn. The page's
/// logout neither tries again nor offers to log out anyway: a failure is told in the page's own dialog and leaves the
/// family signed in, its children on the device and its account in the shared login, as the next start finds it too;
/// the parent logs out again from there. A logout begins the launch again, which signs in the device's anonymous
/// account of the logout before, and the parent signs in again at the next start, which brings the child's star back.
/// The faults that `fails` picks must fail the logout.
void SweepTheSettingsLogout(const std::function<bool(const std::string&, int)>& chosen,
                            const std::function<bool(const RequestFault&)>& fails = {})
{
    AParentsFamily family;
    ASSERT_FALSE(family.account.empty());
    std::unique_ptr<FamilyRun> run;
    const auto start = [&] {
        run.reset();
        run = std::make_unique<FamilyRun>(family.data);
        run->network.ShapeRoutes(FamilyRoute);
    };
    const auto logOut = [&] { run->session.Click(ScreenOf("SettingsPage").Find<Engine::Button>("logoutButton")); };
    // Nothing of the family's account is left on the device, in memory or at the next start.
    const auto loggedOutWhole = [&](const std::string& what) {
        EXPECT_FALSE(ASpinnerShows()) << what << ", " << Where();
        EXPECT_NE(Engine::Scenes().Active().Name(), Family::SceneNames::SettingsPage) << what;
        EXPECT_FALSE(SignedInAs(family.account)) << what << ", " << Where();
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 0) << what << ": the children left the device";
        EXPECT_EQ(family.SharedLogin().find(family.account), std::string::npos)
            << what << ": the shared login, " << family.SharedLogin();
        EXPECT_THAT(family.SharedLogin(), testing::Not(testing::StartsWith("unreadable"))) << what;
        start();
        ASSERT_TRUE(StepUntil(*run, StartSettled)) << what << ": the restart, " << Where();
        EXPECT_FALSE(SignedInAs(family.account)) << what << ": the restart";
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 0) << what << ": the restart";
        ASSERT_TRUE(SignInAgain(*run, family)) << what;
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the child's star comes back with the account";
    };
    const auto cleanLogout = [&](const std::string& what) {
        ASSERT_TRUE(ToTheSettingsPage(*run)) << what;
        logOut();
        ASSERT_TRUE(StepUntil(*run, TheSettingsLogoutSettled)) << what << ", " << Where();
        EXPECT_THAT(DialogTexts(true), testing::IsEmpty()) << what << ", " << Where();
        run->session.RunFor(1);
    };
    start();
    ASSERT_TRUE(StepUntil(*run, StartSettled)) << Where();
    // The first logout on the device makes its anonymous account, as the very first start does; every later one signs
    // that account in again.
    cleanLogout("the first logout");
    loggedOutWhole("the first logout");
    Requests requests;
    {
        const auto since = run->network.Exchanges().size();
        cleanLogout("the clean logout");
        requests = RequestsSince(run->network, since);
        loggedOutWhole("the clean logout");
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        ASSERT_TRUE(ToTheSettingsPage(*run)) << what;
        run->network.Spoil(route, occurrence, fault);
        const auto logged = run->session.log.size();
        logOut();
        ASSERT_TRUE(StepUntil(*run, TheSettingsLogoutSettled)) << what << ": the logout never settles, " << Where();
        met = run->network.SpoiledRequestCame();
        const bool failed = Engine::Scenes().Active().Name() == Family::SceneNames::SettingsPage;
        if (fails)
            EXPECT_EQ(failed, fails(fault)) << what << ", " << Where();
        if (failed) {
            EXPECT_EQ(DialogTexts(true), std::vector<std::string>{SomethingWrong}) << what << LogSince(*run, logged);
            EXPECT_TRUE(SignedInAs(family.account)) << what << ": a failed logout, " << Where();
            EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 2)
                << what << ": a failed logout keeps the children";
            EXPECT_NE(family.SharedLogin().find(family.account), std::string::npos)
                << what << ": a failed logout keeps the shared login, " << family.SharedLogin();
            Answer(*run);
            ASSERT_TRUE(StepUntil(*run, [] { return DialogTexts().empty(); })) << what << ", " << Where();
            EXPECT_FALSE(ASpinnerShows()) << what << ": after the dialog";
            start();
            ASSERT_TRUE(StepUntil(*run, StartSettled)) << what << ": the restart, " << Where();
            ASSERT_TRUE(SignedInAs(family.account)) << what << ": the restart, " << Where();
            EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 2) << what << ": the restart";
            EnterTheGame(*run);
            EXPECT_EQ(FamilyRun::LevelsWon(), 1) << what << ": the restart";
            ASSERT_TRUE(ToTheSettingsPage(*run)) << what << ": the restart";
            logOut();
            ASSERT_TRUE(StepUntil(*run, TheSettingsLogoutSettled)) << what << ": the logout again, " << Where();
        }
        // The logout is done; what fails in the launch after it, the launch tells. The login menu may then offer a
        // parent's account anew, and the app may close.
        for (int asked = 0; asked < 4 && !DialogTexts(true).empty(); ++asked) {
            const auto texts = DialogTexts(true);
            ASSERT_EQ(texts.size(), 1u) << what << ", " << Where();
            if (texts.back().starts_with("Keep your family's progress safe | "))
                break;
            EXPECT_TRUE(TheLaunchTells(texts.back()))
                << what << ": the dialog \"" << texts.back() << "\"" << LogSince(*run, logged);
            Answer(*run);
            if (texts.back() == TheAppCloses)
                break;
            ASSERT_TRUE(StepUntil(*run, TheSettingsLogoutSettled)) << what << ", " << Where();
        }
        loggedOutWhole(what);
    });
}

TEST(FamilyFaults, AFaultAtEachRevocationOfTheSettingsPagesLogoutIsToldOnThePageAndTheNextTryLogsOutWhole)
{
    // A revocation that fails fails the logout, unless only its answer, which says nothing, was spoiled.
    SweepTheSettingsLogout([](const std::string& route, int) { return route.ends_with("/revocation"); },
                           [](const RequestFault& fault) { return fault.kind != RequestFault::Kind::Garbled; });
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheSavesBeforeTheSettingsPagesLogoutIsToldOrLeavesTheFamilySignedOutWhole)
{
    SweepTheSettingsLogout([](const std::string& route, int occurrence) {
        return SavesBeforeTheLogout(route, occurrence, false) || SavesBeforeTheLogout(route, occurrence, true);
    });
}

TEST(FamilyFaults, AFaultAtEachRequestOfTheAnonymousAccountAfterTheSettingsPagesLogoutLeavesTheFamilySignedOutWhole)
{
    SweepTheSettingsLogout([](const std::string& route, int) {
        return route.find("/users/stub") != std::string::npos || route.ends_with("/token") || route.ends_with("/data");
    });
}

} // namespace
} // namespace Hosts
