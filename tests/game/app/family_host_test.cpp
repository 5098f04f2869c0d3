#include "engine/io/preferences.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "foundation/diagnostics/file_logger.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/menus/title/intro_menu.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;

constexpr double LaunchSeconds = 20;

/// The whole program as a family starts it.
struct FamilyGame {
    explicit FamilyGame(const Platform::TemporaryFolder& data) : session(RunningGame::In(data))
    {
        App::StartProgram({}, {}, App::CommandLine::Host::Family);
    }

    testing::AssertionResult Reaches(std::string_view scene)
    {
        if (!session.RunUntil([&] { return Scenes().Active().Name() == scene; }, LaunchSeconds))
            return testing::AssertionFailure() << "still in " << Scenes().Active().Name() << ", not in " << scene;
        session.StepFrames(2);
        return testing::AssertionSuccess();
    }

    Platform::HeadlessSession session;
};

Family::BrimloFamilyManager& Manager()
{
    return *Family::BrimloFamilyManager::Instance;
}

void MakeTheFirstProfile(FamilyGame& game)
{
    ASSERT_TRUE(game.Reaches(Family::SceneNames::OnboardingProfile));
    // The spinner of the sign-in is still fading, and takes the taps meanwhile.
    game.session.RunFor(1);
    game.session.Click(Scenes().FindObject("Onboarding")->GetComponent<ControlScreen>()->Find<Button>("create"));
}

/// The levels that the player has won, as the profile's progression holds them.
int LevelsWon()
{
    return RunningGame::Resolve<ProgressionManager>().GetProgression().GetCompleteLevelCount();
}

void WinTheFirstLevel(FamilyGame& game)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& first = *std::ranges::find_if(course.entries, [](const Levels::CourseEntry& entry) {
        return entry.level && entry.name.starts_with("LevelAppStore/");
    });
    // The family's cover and the title page's fade are still going, and take the taps meanwhile.
    game.session.RunFor(1);
    Autoplay::PlayThrough player{game.session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    player.WinLevel(first, Levels::Prove(*first.level));
}

TEST(FamilyHost, AFirstStartMakesAProfileThatTheNextStartComesBackTo)
{
    const Platform::TemporaryFolder data;
    std::string player;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        player = ProfileContext::Instance()->Profile().Id();
        EXPECT_EQ(Manager().ProfileManager->Current()->Id(), player);
        EXPECT_EQ(Manager().session->Data.sessionCount, 0) << "onboarding is no launch";
        EXPECT_TRUE(Manager().LoginAccessController->LoggedIn());
        EXPECT_EQ(RunningGame::Resolve<Diagnostics::Logs::FileLogger>().FilePath().filename(), "debugger.log")
            << "the game writes to the family's log";
        WinTheFirstLevel(game);
        EXPECT_EQ(LevelsWon(), 1);
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    EXPECT_EQ(ProfileContext::Instance()->Profile().Id(), player);
    EXPECT_EQ(Manager().session->Data.sessionCount, 1);
    EXPECT_EQ(LevelsWon(), 1);
}

TEST(FamilyHost, ADamagedProfileListIsKeptAsideAndTheHostStillStarts)
{
    const Platform::TemporaryFolder data;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        UserPreferences().SetString("BrimloFamilyProfiles", R"({"profiles":[{"id":)");
        UserPreferences().Save();
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(Family::SceneNames::OnboardingProfile));
    EXPECT_TRUE(again.session.Logged("The stored profile list Profiles cannot be read"));
    EXPECT_EQ(UserPreferences().GetString("BrimloFamilyProfilesDamaged"), R"({"profiles":[{"id":)");
}

TEST(FamilyHost, AReloadPlaysTheSaveAsTheDiskHoldsItAndLeavingTheGameKeepsTheProgress)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    const auto save = StorageUtility::GetProfileSavePath(Manager().ProfileManager->Current()->Id());
    const bool saved = Files().Exists(save);
    const std::string before = saved ? Files().Read(save) : "";
    WinTheFirstLevel(game);
    ASSERT_EQ(LevelsWon(), 1);

    // A save that came from elsewhere, such as the cloud, is what the reloaded game plays.
    if (saved)
        ReplaceFile(Files(), save, before);
    else
        Files().Remove(save);
    const auto session = Manager().ProfileSessionManager->GetCurrent();
    game.session.Await(session->Reload());
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    EXPECT_EQ(LevelsWon(), 0);
    ASSERT_EQ(Files().Exists(save), saved) << "the game that was dropped wrote nothing";
    if (saved)
        EXPECT_EQ(Files().Read(save), before) << "the game that was dropped wrote nothing";

    // Leaving the game writes the save, and the family's entry brings the same profile back to it.
    WinTheFirstLevel(game);
    game.session.Await(Manager().ProfileSessionManager->Quit(Manager().ProfileManager->Current()));
    ASSERT_TRUE(game.Reaches(Family::SceneNames::Intro));
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    EXPECT_EQ(LevelsWon(), 1);
}

TEST(FamilyHost, OnlyRemovingAProfileDeletesItsSave)
{
    const Platform::TemporaryFolder data;
    std::filesystem::path save;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        save = StorageUtility::GetProfileSavePath(Manager().ProfileManager->Current()->Id());
        WinTheFirstLevel(game);
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    ASSERT_TRUE(Files().Exists(save)) << "quitting the program removes nothing";
    Manager().ProfileManager->Remove(Manager().ProfileManager->Current());
    EXPECT_FALSE(Files().Exists(save));
}

TEST(FamilyHost, AModalOfTheHostQuietsTheTitlePageAndTakesAGameSceneBackToIt)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    const int modal = 0;
    game.session.Await(Manager().ShowUIModal(&modal));
    EXPECT_TRUE(IntroMenu::DisableGUI);
    game.session.Await(Manager().CloseUIModal(&modal));
    EXPECT_FALSE(IntroMenu::DisableGUI);

    game.session.RunFor(1);
    Autoplay::PlayThrough player{game.session};
    player.EnterBundle(Levels::MainBundle);
    player.AwaitScene(SceneNames::ChapterMenu);
    game.session.Await(Manager().ShowUIModal(&modal));
    EXPECT_EQ(Scenes().Active().Name(), SceneNames::Title);
    EXPECT_TRUE(IntroMenu::DisableGUI);
    game.session.Await(Manager().CloseUIModal(&modal));
}

} // namespace
} // namespace Glimmerax::Algebra
