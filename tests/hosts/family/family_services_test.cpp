#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"
#include "family/profiles/profile_system_installer.h"
#include "family/screens/profile_create_scene.h"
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
#include "tests/hosts/family/family_run.h"
#include "tests/support/local_services.h"
#include "tests/support/plain_browser.h"

#include <gmock/gmock.h>

#include <random>
#include <thread>

namespace Hosts {
namespace {

using namespace Glimmerax;

TEST(FamilyHostOnServices, AFamilyClientInTheServicesLeavesTheStubBackendForThem)
{
    Platform::HeadlessSession session;
    auto services = Testing::LocalServices::Settings();
    const auto stub = FamilyProductSettingsFor(ServiceSettings{});
    EXPECT_EQ(stub->backendSettings->backendEnvironment, Family::BackendEnvironment::stub);
    EXPECT_EQ(stub->backendSettings->oauthSettings.tokenEndpoint, "");

    const auto real = FamilyProductSettingsFor(services);
    const auto& backend = *real->backendSettings;
    EXPECT_EQ(backend.backendEnvironment, Family::BackendEnvironment::production);
    EXPECT_EQ(backend.oauthSettings.clientId, services.family.clientId);
    EXPECT_EQ(real->oauthClientIdMobile, services.family.clientId) << "the shared login's token exchange names it";
    EXPECT_EQ(backend.oauthSettings.tokenEndpoint, services.authorizationServer.tokenEndpoint);
    EXPECT_EQ(backend.familyServiceRoute, services.backendUrl + "/family/v1/users");
    const auto& profiles = *real->profileSystemInstaller;
    for (const auto& address :
         {profiles.cloudStorageProduction, profiles.cloudStorageDev, profiles.cloudStorageStaging})
        EXPECT_EQ(address, services.backendUrl);

    services.family.clientId.clear();
    EXPECT_EQ(FamilyProductSettingsFor(services)->backendSettings->backendEnvironment, Family::BackendEnvironment::stub)
        << "the account host's services alone are no family backend";
}

TEST(FamilyHostOnServices, AFirstStartPlaysOnAStubAccountThatTheNextStartSignsBackInto)
{
    const Platform::TemporaryFolder data;
    std::string account;
    std::string child;
    {
        FamilyRun run{data};
        run.MakeTheFirstChild();
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        auto& manager = FamilyRun::Manager();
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
    EXPECT_EQ(again.LevelsWonInTheCloud(*manager.ProfileManager->Current()), 1) << "the cloud's save is the child's";
}

TEST(FamilyHostOnServices, AChildDeletedOnAnotherDeviceWhileItPlaysLeavesTheGameToTheFamilysOtherChild)
{
    const Platform::TemporaryFolder data;
    FamilyRun run{data};
    run.MakeTheFirstChild();
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    auto& manager = FamilyRun::Manager();
    const auto ann = manager.ProfileManager->All().front();
    const auto ben = run.session.Await(manager.ProfileManager->SynchronizedCreate("Ben"));
    manager.ProfileManager->SetCurrent(ann);
    run.session.Await(manager.GoToGame(false));
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    ASSERT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), ann->Id());
    run.WinTheFirstLevel();
    const auto annSave = Algebra::StorageUtility::GetProfileSavePath(ann->Id());

    // The other device deletes Ann at the family's service, which this one hears of only when it asks: back from the
    // background, the quick menu brings the family's list up to date.
    run.session.Await(manager.ProfileSystemInstaller->ResolveProfileService()->Delete(ann, {}));
    run.session.GetRuntime().SetPaused(true);
    run.session.StepFrames(2);
    run.session.GetRuntime().SetPaused(false);
    ASSERT_TRUE(run.InRealTime([&] {
        const auto* context = Algebra::ProfileContext::Instance();
        return manager.ProfileManager->Count() == 1 && context && context->Profile().Id() == ben->Id() &&
               Engine::Scenes().Active().Name() == Algebra::SceneNames::Title;
    })) << "still in "
        << Engine::Scenes().Active().Name() << ", with " << manager.ProfileManager->Count() << " children";
    run.session.StepFrames(2);
    EXPECT_EQ(manager.ProfileManager->All().front()->Id(), ben->Id());
    EXPECT_EQ(FamilyRun::LevelsWon(), 0) << "Ben plays his own progress";
    run.session.RunFor(1);
    EXPECT_FALSE(Engine::Files().Exists(annSave)) << "the deleted child's save goes with the child";
}

TEST(FamilyHostOnServices, AParentSignsUpAndTheChildsProgressFollowsTheAccountToAnotherAppAndAnotherDevice)
{
    const Platform::TemporaryFolder first;
    const Platform::TemporaryFolder second;
    const Platform::TemporaryFolder third;
    const auto device = first.Path() / "device";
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
        EXPECT_EQ(menu.Find("username").GetText("text"), parent);
        other.session.Click(menu.Find<Engine::Button>("continueButton"));
        ASSERT_TRUE(other.InRealTime([&] { return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title; }));
        other.session.StepFrames(2);
        EXPECT_TRUE(other.SignedInAs(account));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
        EXPECT_FALSE(FamilyRun::Manager().session->Data.deviceSecret.empty()) << "the device's secret is kept";
    }
    {
        FamilyRun otherAgain{second, device};
        ASSERT_TRUE(otherAgain.Reaches(Algebra::SceneNames::Title));
        EXPECT_TRUE(otherAgain.SignedInAs(account));
        EXPECT_FALSE(otherAgain.session.Logged("lost their device secret"));
    }
    {
        // Another device starts on an anonymous account, and the parent logs in from the onboarding.
        FamilyRun elsewhere{third};
        ASSERT_TRUE(elsewhere.Reaches(Family::SceneNames::OnboardingProfile));
        elsewhere.session.RunFor(1);
        ASSERT_TRUE(elsewhere.ThroughTheBrowser(ScreenOf("Onboarding").Find<Engine::Button>("login"), parent));
        ASSERT_TRUE(elsewhere.InRealTime([&] { return elsewhere.SignedInAs(account); }));
        ASSERT_TRUE(elsewhere.Reaches(Family::SceneNames::IslandsOverview));
        EXPECT_EQ(FamilyRun::Manager().ProfileManager->Count(), 1);
        elsewhere.session.Click(ScreenOf("IslandsOverview").Find<Engine::Button>("play"));
        ASSERT_TRUE(elsewhere.Reaches(Algebra::SceneNames::Title));
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    }
}

} // namespace
} // namespace Hosts
