/*
 * Starts the whole program under the family host against the local services and follows one
 * family's account, children and won levels through restarts, deletions and sign-ups. Each program
 * start is a FamilyRun on folders that outlive it: the same data folder again is a restart,
 * another data folder with the same device folder is another app, and new folders for both are
 * another device. Where two apps must run at once, a test starts itself again in a second process,
 * which branches off early and answers with lines in a message file. Those lines are compared
 * exactly and in order, so what a helper tells and what its test expects have to change together.
 */
#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"
#include "family/profiles/profile_extensions.h"
#include "family/profiles/profile_system_installer.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/profile_sheet.h"
#include "foundation/signin/redirect.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/cloud/profile_state_manager.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "hosts/family/family_host.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "replay/play_through.h"
#include "tests/hosts/family/app_beside.h"
#include "tests/hosts/family/family_run.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/support/local_services.h"
#include "tests/support/plain_browser.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>
#include <ranges>
#include <thread>

namespace Hosts {
namespace {

using namespace Glimmerax;

// Compares the settings made from empty services with those made from the local ones, then clears
// a single field to show which one decides between the stub and the real backend.
TEST(FamilyHostOnServices, AFamilyClientInTheServicesLeavesTheStubBackendForThem)
{
    Platform::HeadlessSession session;
    auto services = Testing::LocalServices::Settings();
    const auto stub = FamilyProductSettingsFor(ServiceSettings{});
    EXPECT_EQ(stub->backendSettings->backendEnvironment, Family::BackendEnvironment::stub);
    EXPECT_EQ(stub->backendSettings->oauthSettings.tokenEndpoint, "");

    // `backend` and `profiles` below are references into what `real` points to, so `real` has to
    // stay in scope as long as they are read.
    const auto real = FamilyProductSettingsFor(services);
    const auto& backend = *real->backendSettings;
    EXPECT_EQ(backend.backendEnvironment, Family::BackendEnvironment::production);
    EXPECT_EQ(backend.oauthSettings.clientId, services.family.clientId);
    EXPECT_EQ(real->oauthClientIdMobile, services.family.clientId) << "the shared login's token exchange names it";
    EXPECT_EQ(backend.oauthSettings.tokenEndpoint, services.authorizationServer.tokenEndpoint);
    EXPECT_EQ(backend.familyServiceRoute, services.backendUrl + "/family/v1/users");
    const auto& profiles = *real->profileSystemInstaller;
    // All three environments lead to the one local address, so whichever of them is picked, the
    // saves go to the local services.
    for (const auto& address :
         {profiles.cloudStorageProduction, profiles.cloudStorageDev, profiles.cloudStorageStaging})
        EXPECT_EQ(address, services.backendUrl);

    // Only the client id goes; the backend's address and the token endpoint stay filled in. That
    // the result is the stub again shows that the id alone tips the choice.
    services.family.clientId.clear();
    EXPECT_EQ(FamilyProductSettingsFor(services)->backendSettings->backendEnvironment, Family::BackendEnvironment::stub)
        << "the account host's services alone are no family backend";
}

// Two starts on one data folder: the first makes an account and a child and wins a level, the
// second has to find all three without anyone signing in.
TEST(FamilyHostOnServices, AFirstStartPlaysOnAStubAccountThatTheNextStartSignsBackInto)
{
    // The folder and the two ids are declared outside the block because they are needed after the
    // first program has ended. The ids are copies, since the session and profile they come from
    // belong to that run.
    const Platform::TemporaryFolder data;
    std::string account;
    std::string child;
    {
        // The block ends this program before the next one starts. Manager() reads one static
        // instance and the constructor sets XDG_DATA_HOME for the whole process, so two runs side
        // by side in one process would get in each other's way.
        FamilyRun run{data};
        run.MakeTheFirstChild();
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        auto& manager = FamilyRun::Manager();
        // The backend is the real one while the user is still a stub: the account exists at the
        // services, but nobody has signed up for it yet.
        EXPECT_EQ(manager.GetBackendSettings().backendEnvironment, Family::BackendEnvironment::production);
        ASSERT_TRUE(manager.session->Data.userData);
        EXPECT_TRUE(manager.session->Data.IsStubUser());
        account = manager.session->Data.userData->user->uuid;
        EXPECT_THAT(manager.session->Data.userData->user->username, testing::StartsWith("stub_user_"));
        child = Algebra::ProfileContext::Instance()->Profile().Id();
        ASSERT_EQ(manager.ProfileManager->Count(), 1);
        EXPECT_EQ(child, manager.ProfileManager->All().front()->Id()) << "the wizard's child plays";
        run.WinTheFirstLevel();
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    }
    // With no device folder given, both runs use "device" inside `data`, so the second start finds
    // the first one's login list there as well.
    FamilyRun again{data};
    ASSERT_TRUE(again.Reaches(Algebra::SceneNames::Title));
    auto& manager = FamilyRun::Manager();
    EXPECT_TRUE(manager.LoginAccessController->LoggedIn());
    ASSERT_TRUE(manager.session->Data.userData);
    EXPECT_EQ(manager.session->Data.userData->user->uuid, account);
    EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), child);
    ASSERT_TRUE(manager.ProfileManager->Current());
    EXPECT_EQ(manager.ProfileManager->Current()->Id(), child);
    EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    // The count is -1 without a save and 0 for a save without progress, so 1 shows both that the
    // child's save arrived and that the win is in it.
    EXPECT_EQ(again.LevelsWonInTheCloud(*manager.ProfileManager->Current()), 1) << "the cloud's save is the child's";
}

// Ann plays and wins, then is deleted at the service behind the program's back. The program has to
// notice on its return from the background, move the game to Ben and drop Ann's save.
TEST(FamilyHostOnServices, AChildDeletedOnAnotherDeviceWhileItPlaysLeavesTheGameToTheFamilysOtherChild)
{
    const Platform::TemporaryFolder data;
    FamilyRun run{data};
    run.MakeTheFirstChild();
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    auto& manager = FamilyRun::Manager();
    const auto ann = manager.ProfileManager->All().front();
    const auto ben = run.session.Await(manager.ProfileManager->SynchronizedCreate("Ben"));
    // Ann is made the current child explicitly, and the game is entered anew for her, so that the
    // win below lands in her progress. Only then does Ben's count of 0 at the end show that the
    // two are kept apart.
    manager.ProfileManager->SetCurrent(ann);
    run.session.Await(manager.GoToGame(false));
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    ASSERT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), ann->Id());
    run.WinTheFirstLevel();
    // The path is worked out while Ann still exists; after the deletion it serves to look for the
    // file that should be gone.
    const auto annSave = Algebra::StorageUtility::GetProfileSavePath(ann->Id());

    // The other device deletes Ann at the family's service, which this one hears of only when it asks: back from the
    // background, the quick menu brings the family's list up to date.
    run.session.Await(manager.ProfileSystemInstaller->ResolveProfileService()->Delete(ann, {}));
    run.session.GetRuntime().SetPaused(true);
    // Two frames pass in the paused state, so that the pause spans steps of the program instead of
    // being set and taken back between two of them.
    run.session.StepFrames(2);
    run.session.GetRuntime().SetPaused(false);
    // The list, the playing child and the scene change at different moments, so all three are
    // awaited together. The context is tested for null because the condition is also evaluated in
    // the middle of the change.
    ASSERT_TRUE(run.InRealTime([&] {
        const auto* context = Algebra::ProfileContext::Instance();
        return manager.ProfileManager->Count() == 1 && context && context->Profile().Id() == ben->Id() &&
               Engine::Scenes().Active().Name() == Algebra::SceneNames::Title;
    })) << "still in "
        << Engine::Scenes().Active().Name() << ", with " << manager.ProfileManager->Count() << " children";
    run.session.StepFrames(2);
    EXPECT_EQ(manager.ProfileManager->All().front()->Id(), ben->Id());
    EXPECT_EQ(FamilyRun::LevelsWon(), 0) << "Ben plays his own progress";
    // The wait above does not cover the save file, so its removal gets another second.
    run.session.RunFor(1);
    EXPECT_FALSE(Engine::Files().Exists(annSave)) << "the deleted child's save goes with the child";
}

/// The errors and exceptions that the program logged.
std::vector<std::string> Failures(const Platform::HeadlessSession& session)
{
    // The log covers the whole run, so a caller that cares only about a later stretch clears
    // `session.log` first. An empty result means that neither errors nor exceptions were logged
    // since.
    std::vector<std::string> failures;
    for (const Engine::LogMessage& message : session.log)
        if (message.type == Engine::LogType::Exception || message.type == Engine::LogType::Error)
            failures.push_back(message.text);
    return failures;
}

/// The first app makes the child, who wins a level there, and the parent signs up from the settings page.
[[nodiscard]] bool AChildWinsAndTheParentSignsUp(FamilyRun& run)
{
    // A failed ASSERT inside MakeTheFirstChild returns from that method only. The scene is
    // therefore checked here, and the result lets the calling test stop.
    run.MakeTheFirstChild();
    if (!run.Reaches(Algebra::SceneNames::Title))
        return false;
    run.WinTheFirstLevel();
    run.OpenSettings();
    if (!run.Reaches(Family::SceneNames::SettingsPage))
        return false;
    // The id is read before the sign-up. SignedInAs then asks for the same id on an account that
    // is no stub, so it holds only if the anonymous account itself became the parent's, not if a
    // new one took its place.
    const auto account = FamilyRun::Manager().session->Data.userData->user->uuid;
    // The random number gives each sign-up a name of its own, such as parent-12345, so that one
    // made by an earlier run is not asked for again. If no browser opened, the && skips the wait
    // for the login.
    return run.ThroughTheBrowser(ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"),
                                 "parent-" + std::to_string(std::random_device{}())) &&
           run.InRealTime([&] { return run.SignedInAs(account); });
}

/// The family's other app on the same device, in a process of its own: it wins the child's next level, waits until
/// the cloud has it, and tells how many levels the child has won there.
void WinANewLevelInTheOtherApp(const std::filesystem::path& beside)
{
    // The starting test passes its folders as JSON: "data" is the data folder this app runs on,
    // "device" the folder with the shared login list.
    std::ifstream in{beside / "spec.json"};
    const auto spec = Engine::ParseJson(std::string{std::istreambuf_iterator<char>{in}, {}});
    // The folders belong to the process that started this one, hence the constructor that takes
    // plain paths.
    FamilyRun run{std::filesystem::path{spec.at("data").get<std::string>()},
                  std::filesystem::path{spec.at("device").get<std::string>()},
                  {}};
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    run.WinTheNextLevel();
    const int won = FamilyRun::LevelsWon();
    const auto child = FamilyRun::Manager().ProfileManager->Current();
    // The win has to be in the cloud before this process ends, because the waiting app can learn
    // of it only there. With one level won before, this waits until the cloud's count is 2 as
    // well.
    ASSERT_TRUE(run.InRealTime([&] { return run.LevelsWonInTheCloud(*child) == won; }));
    // Told last, so an ASSERT that fails above leaves the message out and the other process does
    // not find the number it expects.
    MessageFile{beside / "from-beside"}.Append(std::to_string(won));
}

// The first app signs up and ends, the second takes over in this process and rests on the
// launchpad, and the first comes back in another process to win a level. An avatar change and a
// tap on play must then bring the newer save here without an error or a dialog.
TEST(FamilyHostOnServices, ALevelThatTheOtherAppWinsWhileTheChildIsOnTheLaunchpadComesToItWithoutAnError)
{
    // This has to match the suite and test name above, since it tells the second process which
    // test to run; renaming the test means renaming it here.
    constexpr const char* ThisTest =
        "FamilyHostOnServices.ALevelThatTheOtherAppWinsWhileTheChildIsOnTheLaunchpadComesToItWithoutAnError";
    // The second process enters the same test and must leave here, before it makes folders and
    // starts yet another process.
    if (const auto beside = BesideFolder()) {
        WinANewLevelInTheOtherApp(*beside);
        return;
    }
    const Platform::TemporaryFolder first;
    const Platform::TemporaryFolder second;
    const auto device = first.Path() / "device";
    {
        FamilyRun run{first, device};
        ASSERT_TRUE(AChildWinsAndTheParentSignsUp(run));
    }
    // The second app goes on as the parent, with the device's login, and the child plays there.
    FamilyRun run{second, device};
    ASSERT_TRUE(run.InRealTime([] { return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title; }));
    run.session.StepFrames(2);
    // The second app's data folder began empty, so this level can only have come with the parent's
    // account.
    ASSERT_EQ(FamilyRun::LevelsWon(), 1);
    auto& manager = FamilyRun::Manager();
    const auto child = manager.ProfileManager->Current();
    // Messages from the start and the login are dropped, so the check for failures at the end
    // covers only what follows.
    run.session.log.clear();

    // From the game's title page to the launchpad, where the child stays while the first app wins a level.
    manager.GoToLaunchpadMenu(false);
    ASSERT_TRUE(run.Reaches(Family::SceneNames::Launchpad));
    run.session.RunFor(1);
    const Platform::TemporaryFolder messages;
    AppBeside other{messages.Path(), Engine::Json{{"data", first.Path().string()}, {"device", device.string()}},
                    ThisTest};
    ASSERT_TRUE(other.Started());
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes{5};
    // This session is not stepped while the other process runs, so the program here stays frozen
    // on the launchpad and cannot pick up the win early. The wait ends after five minutes at the
    // latest, and the assertion below judges how the other app ended.
    while (other.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds{100});
    ASSERT_TRUE(other.EndedWell()) << other.OutputTail(40);
    ASSERT_THAT(other.Heard(), testing::ElementsAre("2")) << "the first app has both levels";
    // The cloud is now one level ahead of what this app loaded, 2 against 1, which is the
    // situation the rest of the test is about.
    ASSERT_EQ(run.LevelsWonInTheCloud(*child), 2);

    // The child gives itself a new avatar on the profile sheet, and plays.
    run.session.Click(ScreenOf("Launchpad").Find<Engine::Button>("profile"));
    ASSERT_TRUE(run.session.RunUntil([] { return Engine::Scenes().FindObject("ProfileSheet") != nullptr; }, 5));
    run.session.RunFor(0.5);
    const auto& sheet = ScreenOf("ProfileSheet");
    run.session.Click(sheet.Find<Engine::Button>("editAvatar"));
    ASSERT_TRUE(run.InRealTime([] { return !FaultSweep::ASpinnerShows(); }));
    // Another index than the 3 that the wizard tapped when the child was made, so that the tap
    // asks for a change.
    const auto avatar = sheet.Find<Engine::List>("avatars").At(2).Entry();
    run.session.Click(avatar.Find<Engine::Button>("button"));
    // The spinner needs frames to appear after the tap; without them the next wait could find none
    // and end before the change had begun.
    run.session.StepFrames(2);
    ASSERT_TRUE(run.InRealTime([] { return !FaultSweep::ASpinnerShows(); }));
    run.session.StepFrames(2);
    EXPECT_THAT(FaultSweep::DialogTexts(), testing::IsEmpty());
    EXPECT_EQ(Family::Runtime::ProfileExtensions::GetEmoteId(*child), avatar.GetText("label"));
    // The spinner fades away.
    run.session.RunFor(1);
    // It takes two taps on the same button to get from the avatar choice out of the sheet, with
    // frames between them for the first to take effect.
    run.session.Click(sheet.Find<Engine::Button>("close"));
    run.session.StepFrames(2);
    run.session.Click(sheet.Find<Engine::Button>("close"));
    ASSERT_TRUE(
        run.session.RunUntil([] { return !Engine::Scenes().Find(Family::ProfileSheetBehaviour::SceneName); }, 2));
    run.session.Click(ScreenOf("Launchpad").Find<Engine::Button>("play"));
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    run.session.StepFrames(2);
    EXPECT_EQ(FamilyRun::LevelsWon(), 2) << "the level won in the first app";
    EXPECT_THAT(Failures(run.session), testing::IsEmpty());
    // Still 2 after the avatar change and the start of the game: this app has not put its older
    // save with one level over the newer one.
    EXPECT_EQ(run.LevelsWonInTheCloud(*child), 2);
}

/// How many requests since the `since`-th went to write a child's metadata in the cloud: to ask leave, and to write.
long MetadataWrites(const Testing::Wiretap& network, std::size_t since)
{
    // `since` is a number of exchanges taken earlier: with 40, the first 40 are skipped, and with
    // 0 the whole run counts. A value beyond the end leaves an empty range and gives 0. The route
    // starts with the method, so reads of the same metadata are not counted.
    return std::ranges::count_if(network.Exchanges() | std::views::drop(since), [](const auto& exchange) {
        const auto route = Testing::Wiretap::RouteOf(exchange.request);
        return route.starts_with("PUT ") && route.ends_with("/metadata");
    });
}

/// The family's other app on the same device, in a process of its own: it continues as the device's parent from the
/// login menu, and tells where it came to, the dialogs it showed, the levels the child has won there and how often it
/// wrote the child's metadata.
void ContinueAsTheParentInTheOtherApp(const std::filesystem::path& beside)
{
    std::ifstream in{beside / "spec.json"};
    const auto spec = Engine::ParseJson(std::string{std::istreambuf_iterator<char>{in}, {}});
    FamilyRun run{std::filesystem::path{spec.at("data").get<std::string>()},
                  std::filesystem::path{spec.at("device").get<std::string>()},
                  {}};
    // This app's data folder holds no login yet, so it stops at the login menu, where the device's
    // parent is on offer.
    ASSERT_TRUE(run.Reaches(Family::LoginMenu::SceneName));
    const auto& menu = ScreenOf("LoginMenu");
    ASSERT_TRUE(run.session.RunUntil([&] { return menu.Find("continueButton").Visible(); }, 10));
    run.session.Click(menu.Find<Engine::Button>("continueButton"));
    // Either the title page or a dialog ends the wait. The result is not asserted here, because
    // the scene and dialogs told below let the other process judge the outcome.
    run.InRealTime([] {
        return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title || !FaultSweep::DialogTexts().empty();
    });
    run.session.StepFrames(2);
    const MessageFile told{beside / "from-beside"};
    // The order is scene, dialogs, levels, writes. A good run gives exactly three lines, and any
    // dialog adds one, which shows its text in the failed comparison.
    told.Append(std::string{Engine::Scenes().Active().Name()});
    for (const auto& text : FaultSweep::DialogTexts())
        told.Append(text);
    if (Engine::Scenes().Active().Name() == Algebra::SceneNames::Title)
        told.Append(std::to_string(FamilyRun::LevelsWon()));
    // Counted from 0, so the writes during the start and the sign-in are included.
    told.Append(std::to_string(MetadataWrites(run.network, 0)) + " metadata writes");
}

// The first app synchronises the child over and over while the second signs in to the same account
// from another process. Neither may write metadata, as nothing about the child changes, and both
// must end with her one level.
TEST(FamilyHostOnServices, TwoAppsSynchronisingOneChildAtOnceWriteNoMetadataThatDidNotChangeAndBothKeepHerStar)
{
    constexpr const char* ThisTest =
        "FamilyHostOnServices.TwoAppsSynchronisingOneChildAtOnceWriteNoMetadataThatDidNotChangeAndBothKeepHerStar";
    if (const auto beside = BesideFolder()) {
        ContinueAsTheParentInTheOtherApp(*beside);
        return;
    }
    const Platform::TemporaryFolder first;
    const Platform::TemporaryFolder second;
    const auto device = first.Path() / "device";
    // Unlike in the test before, this app stays alive throughout, and the second process gets the
    // other, still empty data folder.
    FamilyRun run{first, device};
    ASSERT_TRUE(AChildWinsAndTheParentSignsUp(run));
    auto& manager = FamilyRun::Manager();
    ASSERT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
    const auto child = manager.ProfileManager->All().front();
    // The sign-up's own synchronisations come to rest.
    run.InRealTime([] { return false; }, 2);

    // The second app starts and signs in with the device's login while the first synchronises the child again and
    // again, as it does at every win, start and return to the family's screens.
    const auto since = run.network.Exchanges().size();
    // Together with `since`, this starts the observation after the sign-up, whose own metadata
    // writes and messages do not count.
    run.session.log.clear();
    const Platform::TemporaryFolder messages;
    AppBeside other{messages.Path(), Engine::Json{{"data", second.Path().string()}, {"device", device.string()}},
                    ThisTest};
    ASSERT_TRUE(other.Started());
    int synchronisations = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes{5};
    // Each synchronisation is stepped to its end before the next begins, so this app never
    // overlaps with itself; only the two apps can meet at the service.
    while (other.Running() && std::chrono::steady_clock::now() < until) {
        const auto synchronising = manager.ProfileManager->Synchronize(child);
        ASSERT_TRUE(run.InRealTime([&] { return synchronising.IsDone(); }));
        // A cancelled synchronisation is accepted, and any other error fails the test with the
        // number of the round it came in.
        EXPECT_FALSE(synchronising.Error() &&
                     !Engine::ErrorAs<Engine::OperationCanceledException>(synchronising.Error()))
            << "synchronisation " << synchronisations << ": " << Engine::Describe(synchronising.Error());
        ++synchronisations;
    }
    ASSERT_TRUE(other.EndedWell()) << other.OutputTail(40);
    EXPECT_THAT(other.Heard(), testing::ElementsAre(Algebra::SceneNames::Title, "1", "0 metadata writes"))
        << "the second app signs in with the child's star, and takes the metadata as it is";
    // At least two rounds must have run while the other app was alive, otherwise the count of
    // writes below would say little about repeated synchronising.
    EXPECT_GT(synchronisations, 1);
    EXPECT_EQ(MetadataWrites(run.network, since), 0) << "over " << synchronisations << " synchronisations";
    EXPECT_EQ(run.LevelsWonInTheCloud(*child), 1);
    EXPECT_THAT(Failures(run.session), testing::IsEmpty());
}

// Follows one account through six program starts: sign-up, two restarts, a second app on the
// device, its restart, and a login on another device. Each block ends its program before the next,
// so progress travels only through the folders and the services.
TEST(FamilyHostOnServices, AParentSignsUpAndTheChildsProgressFollowsTheAccountToAnotherAppAndAnotherDevice)
{
    const Platform::TemporaryFolder first;
    const Platform::TemporaryFolder second;
    const Platform::TemporaryFolder third;
    const auto device = first.Path() / "device";
    // One name for the whole test: the sign-up creates it, the second app must offer it, and the
    // other device logs in with it.
    const std::string parent = "parent-" + std::to_string(std::random_device{}());
    std::string account;
    {
        // A first start plays on an anonymous account; the parent then signs up on the settings page.
        FamilyRun run{first, device};
        run.MakeTheFirstChild();
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.WinTheFirstLevel();
        account = FamilyRun::Manager().session->Data.userData->user->uuid;
        run.OpenSettings();
        ASSERT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
        ASSERT_TRUE(run.ThroughTheBrowser(ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"), parent));
        ASSERT_TRUE(run.InRealTime([&] { return run.SignedInAs(account); })) << "the anonymous account is the parent's";
        ASSERT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
        EXPECT_EQ(FamilyRun::Manager().session->Data.userData->user->username, parent);
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 1);
    }
    {
        FamilyRun again{first, device};
        // No browser is involved this time; the login has to come from what the first run left in
        // the folders.
        ASSERT_TRUE(again.Reaches(Algebra::SceneNames::Title));
        EXPECT_TRUE(again.SignedInAs(account));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1) << "the child's progress stayed through the sign-up";
    }
    {
        // The start after that takes the progress up to the cloud, with the profile's synchronisation.
        FamilyRun later{first, device};
        ASSERT_TRUE(later.Reaches(Algebra::SceneNames::Title));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    }
    {
        // Another app of the device, with a data folder of its own, offers to continue as the parent.
        FamilyRun other{second, device};
        ASSERT_TRUE(other.Reaches(Family::LoginMenu::SceneName));
        const auto& menu = ScreenOf("LoginMenu");
        ASSERT_TRUE(other.session.RunUntil([&] { return menu.Find("continueButton").Visible(); }, 10));
        // The name comes through the shared device folder, as this app's own data folder is new.
        EXPECT_EQ(menu.Find("username").GetText("text"), parent);
        other.session.Click(menu.Find<Engine::Button>("continueButton"));
        ASSERT_TRUE(other.InRealTime([&] { return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title; }));
        other.session.StepFrames(2);
        EXPECT_TRUE(other.SignedInAs(account));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
        EXPECT_FALSE(FamilyRun::Manager().session->Data.deviceSecret.empty()) << "the device's secret is kept";
    }
    {
        // The second app now has a login of its own in its data folder, so it goes straight to the
        // title page without the menu.
        FamilyRun otherAgain{second, device};
        ASSERT_TRUE(otherAgain.Reaches(Algebra::SceneNames::Title));
        EXPECT_TRUE(otherAgain.SignedInAs(account));
        // The secret checked in the block before must also be found again by the next start, which
        // would otherwise log these words.
        EXPECT_FALSE(otherAgain.session.Logged("lost their device secret"));
    }
    {
        // Another device starts on an anonymous account, and the parent logs in from the onboarding.
        FamilyRun elsewhere{third};
        // No device folder is passed, so this run has its own inside `third` and knows nothing of
        // the parent; it begins at the onboarding like any first start.
        ASSERT_TRUE(elsewhere.Reaches(Family::SceneNames::OnboardingProfile));
        // As in MakeTheFirstChild, the fading spinner would take the tap.
        elsewhere.session.RunFor(1);
        ASSERT_TRUE(elsewhere.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), parent));
        ASSERT_TRUE(elsewhere.InRealTime([&] { return elsewhere.SignedInAs(account); }));
        ASSERT_TRUE(elsewhere.Reaches(Family::SceneNames::IslandsOverview));
        // No child was made on this device, so the one counted here came with the parent's
        // account.
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 1);
        elsewhere.session.Click(ScreenOf("IslandsOverview").Find<Engine::Button>("play"));
        ASSERT_TRUE(elsewhere.Reaches(Algebra::SceneNames::Title));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    }
}

} // namespace
} // namespace Hosts
