/*
 * Plays the main bundle from an empty data folder, restarts the game on the same folder to check
 * that the progress was saved, and then wins a first practice level.
 */
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using Autoplay::PlayThrough;
using testing::IsEmpty;

TEST(WholeGame, PlaysFromTheFirstStartThroughAllChaptersToThePracticeLevels)
{
    constexpr const char* PracticeButton = "Images/Buttons/Practice";
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const Platform::TemporaryFolder data;
    // Declared after the folder, so the game is destroyed before the folder that holds its saves.
    std::optional<RunningGame> game{RunningGame::In(data)};

    EXPECT_FALSE(game->session.FindPicture(PracticeButton));
    PlayThrough{game->session}.PlayBundle(course, Levels::MainBundle);
    EXPECT_TRUE(game->session.FindPicture(PracticeButton));
    EXPECT_THAT(game->Problems(), IsEmpty());
    EXPECT_FALSE(game->session.Logged("Key unknown"));

    // Destroys the first game before starting the second, which therefore knows only what was
    // saved. References into the old game end here.
    game.emplace(RunningGame::In(data));
    const auto& progress = game->Resolve<ProgressionManager>();
    EXPECT_EQ(progress.GetProgression().GetCompleteLevelCount(), 100);
    // Three stars for each of the 100 levels.
    EXPECT_EQ(progress.CurrentBundle().Stars(), 300);

    PlayThrough player{game->session};
    const auto& first = *std::ranges::find(course.entries, "LevelPractice/Chapter1/00", &Levels::CourseEntry::name);
    player.EnterBundle(Levels::PracticeBundle);
    player.EnterChapter(0);
    player.WinLevel(first, Levels::Prove(*first.level));
    EXPECT_EQ(progress.CurrentBundle().name, "Practice");
    EXPECT_EQ(progress.CurrentBundle().Stars(), 3);
    // Unfiltered, unlike the check above: a save exists now, so even the warning about a missing
    // one would be a failure.
    EXPECT_THAT(game->session.Problems(), IsEmpty());
}

} // namespace
} // namespace Glimmerax::Algebra
