/*
 * Checks the family host against local services, first the product settings it derives from
 * service settings, then whole program runs. The settings test calls FamilyProductSettingsFor
 * directly and starts no program. FamilyRun owns one headless session and starts the program in
 * it; its methods then drive the interface by clicks and read state back through the program's
 * global instances. What carries over from one run to the next lies in the temporary folder given
 * to the constructor, so a test restarts the program by ending one FamilyRun and building another
 * on the same folder.
 */
#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/profiles/profile_system_installer.h"
#include "family/screens/profile_create_scene.h"
#include "game/app/profile_context.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "hosts/family/family_host.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "replay/play_through.h"
#include "tests/support/local_services.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

using namespace Glimmerax;

TEST(FamilyHostOnServices, AFamilyClientInTheServicesLeavesTheStubBackendForThem)
{
    Platform::HeadlessSession session;
    auto services = Testing::LocalServices::Settings();
    // Default settings name no services, which gives the stub backend and an empty token endpoint
    // to compare against.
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
    // Production, development and staging storage all share the one backend address, so whichever
    // of them is selected, the requests go to the same local services.
    for (const auto& address :
         {profiles.cloudStorageProduction, profiles.cloudStorageDev, profiles.cloudStorageStaging})
        EXPECT_EQ(address, services.backendUrl);

    // Only the client id goes; the backend URL and the token endpoint stay filled in. The result
    // is the stub again, so those addresses do not select the family backend by themselves.
    services.family.clientId.clear();
    EXPECT_EQ(FamilyProductSettingsFor(services)->backendSettings->backendEnvironment, Family::BackendEnvironment::stub)
        << "the account host's services alone are no family backend";
}

/// One run of the whole program under the family host against the local services, on saves that outlive it.
struct FamilyRun {
    /// The device-wide login list of the maker's apps lies beside the data folder, so that it outlives the run too.
    explicit FamilyRun(const Platform::TemporaryFolder& data) : session({.runtime = {.dataFolder = data.Path()}})
    {
        // Set before StartProgram, so that the program sees it from its start. The variable
        // belongs to the whole process, and the last argument, 1, replaces the value that an
        // earlier run on another folder left there.
        setenv("XDG_DATA_HOME", (data.Path() / "device").c_str(), 1);
        session.networkPace = std::chrono::milliseconds{5};
        App::StartProgram({}, Testing::LocalServices::Settings(), App::CommandLine::Host::Family);
    }

    // Returns a result instead of asserting, so that the caller chooses between ASSERT and EXPECT.
    // On a timeout the failure carries the active scene and the session's whole log.
    testing::AssertionResult Reaches(std::string_view scene, double seconds = 60)
    {
        if (!session.RunUntil([&] { return Engine::Scenes().Active().Name() == scene; }, seconds)) {
            auto failure = testing::AssertionFailure()
                           << "still in " << Engine::Scenes().Active().Name() << ", not in " << scene << "; the log:";
            for (const auto& line : session.log)
                failure << "\n" << line.text;
            return failure;
        }
        // The scene may have become active only in the last frame, so two more pass before the
        // caller looks for its controls.
        session.StepFrames(2);
        return testing::AssertionSuccess();
    }

    static const Engine::ControlScreen& ScreenOf(std::string_view object)
    {
        // Neither lookup is checked for null, so the object must already be in a scene.
        return *Engine::Scenes().FindObject(object)->GetComponent<Engine::ControlScreen>();
    }

    /// The onboarding's wizard: a name, an age and an avatar.
    void MakeTheFirstChild()
    {
        // A failed ASSERT here leaves only this method, not the test that called it; callers
        // therefore check with Reaches afterwards that the game came up.
        ASSERT_TRUE(Reaches(Family::SceneNames::OnboardingProfile));
        // The sign-in's spinner is still fading, and takes the taps meanwhile.
        session.RunFor(1);
        session.Click(ScreenOf("Onboarding").Find<Engine::Button>("create"));
        ASSERT_TRUE(session.RunUntil([] { return Family::ProfileCreateSceneView::Find() != nullptr; }, 5));
        session.StepFrames(2);
        // This reference serves all the wizard's steps, so the screen has to last until the avatar
        // is clicked.
        const auto& wizard = ScreenOf("ProfileCreate");
        wizard.Find("nameField").Set("text", std::string{"Ann"});
        session.Click(wizard.Find<Engine::Button>("nameNext"));
        session.StepFrames(2);
        wizard.Find("ageField").Set("text", std::string{"7"});
        session.Click(wizard.Find<Engine::Button>("ageNext"));
        session.StepFrames(2);
        session.Click(wizard.Find<Engine::List>("avatars").At(3).Entry().Find<Engine::Button>("button"));
    }

    void WinTheFirstLevel()
    {
        const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
        // The result is dereferenced without comparing it to the end, so the course must hold this
        // name. The entry lies inside the local course, which has to outlive the play-through.
        const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
        // The family's cover and the title page's fade are still going, and take the taps meanwhile.
        session.RunFor(1);
        Autoplay::PlayThrough player{session};
        player.EnterBundle(Levels::MainBundle);
        player.EnterChapter(0);
        player.WinLevel(first, Levels::Prove(*first.level));
    }

    // Goes through the global instance and not through this run's session, so runs must follow one
    // another and not overlap.
    static Family::BrimloFamilyManager& Manager() { return *Family::BrimloFamilyManager::Instance; }
    static int LevelsWon()
    {
        // The active scene resolves the manager, so call this once the game is reached, as the
        // test does after waiting for the title scene.
        return Engine::Scenes()
            .Active()
            .Resolve<Algebra::ProgressionManager>()
            .GetProgression()
            .GetCompleteLevelCount();
    }

    Platform::HeadlessSession session;
};

TEST(FamilyHostOnServices, AFirstStartPlaysOnAStubAccountThatTheNextStartSignsBackInto)
{
    const Platform::TemporaryFolder data;
    // Declared outside the first run's block, since they are compared after that run has ended.
    std::string account;
    std::string child;
    {
        FamilyRun run{data};
        run.MakeTheFirstChild();
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        auto& manager = FamilyRun::Manager();
        EXPECT_EQ(manager.GetBackendSettings().backendEnvironment, Family::BackendEnvironment::production);
        // Stops the test here if there is no user data, because the lines below dereference it.
        ASSERT_TRUE(manager.session->Data.userData);
        EXPECT_TRUE(manager.session->Data.IsStubUser());
        account = manager.session->Data.userData->user->uuid;
        EXPECT_THAT(manager.session->Data.userData->user->username, testing::StartsWith("stub_user_"));
        child = Algebra::ProfileContext::Instance()->Profile().Id();
        run.WinTheFirstLevel();
        EXPECT_EQ(FamilyRun::LevelsWon(), 1);
    }
    FamilyRun again{data};
    // No child is made this time: reaching the title scene already depends on what the first run
    // saved.
    ASSERT_TRUE(again.Reaches(Algebra::SceneNames::Title));
    auto& manager = FamilyRun::Manager();
    EXPECT_TRUE(manager.LoginAccessController->LoggedIn());
    ASSERT_TRUE(manager.session->Data.userData);
    EXPECT_EQ(manager.session->Data.userData->user->uuid, account);
    EXPECT_EQ(Algebra::ProfileContext::Instance()->Profile().Id(), child);
    // The one level won before the restart still counts; a fresh profile would give 0.
    EXPECT_EQ(FamilyRun::LevelsWon(), 1);
}

} // namespace
} // namespace Hosts
