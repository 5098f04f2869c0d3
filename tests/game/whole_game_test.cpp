#include "autoplay/autoplayer.h"
#include "engine/screen.h"
#include "game/menus/levels/level_menu_controller.h"
#include "game/play/play_controller.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using Engine::Screen::Bounds;
using testing::IsEmpty;

constexpr int ChapterCount = 5;
constexpr const char* PracticeButton = "Images/Buttons/Practice";

/// Plays as a child who knows every answer: with nothing but a finger.
class WholeGame : public testing::Test {
protected:
    void EnterChapter(int number)
    {
        ASSERT_TRUE(game->Reaches("ScMenuChap"));
        game->session.RunFor(1);
        game->TapPicture(fmt::format("Images/Map/Island{}", number));
        ASSERT_TRUE(game->Reaches(fmt::format("ScMenuLevel{}", number)));
        game->session.Tap(game->Find<LevelMenuController>("Menu").Zalmors().front().rect.Center());
        ASSERT_TRUE(game->Reaches("RuziVeze"));
    }

    void WatchGoalPresentation()
    {
        ASSERT_TRUE(game->session.RunUntil([&] { return game->Shows("Next"); }, 30));
        const auto isNext = [](const Engine::DrawItem& item) {
            return item.GetLabel() && item.GetLabel()->text == "Next";
        };
        game->session.Tap(std::ranges::find_if(game->session.Drawn(), isNext)->rect.Center());
    }

    void WinLevel(const Levels::CourseEntry& entry)
    {
        auto& play = game->Find<PlayController>("PlayController");
        ASSERT_THAT(entry.name, testing::EndsWith(play.Level().GetLevelPrototype().fullName));
        Autoplay::Autoplayer player{play.Level(), [&] { game->session.Step(); }};
        for (const Levels::Move& move : Levels::Prove(*entry.level).moves)
            player.Play(move);

        ASSERT_TRUE(game->session.RunUntil([&] { return play.GetState() == PlayController::State::MenuScore; }, 30));
        game->session.RunFor(0.3);
        game->TapPicture("Images/Buttons/Play");
    }

    void PlayChapter(int number)
    {
        ASSERT_NO_FATAL_FAILURE(EnterChapter(number));
        if (number == 1)
            ASSERT_NO_FATAL_FAILURE(WatchGoalPresentation());
        for (const Levels::CourseEntry& entry : course.entries) {
            SCOPED_TRACE(entry.name);
            if (entry.name.starts_with(fmt::format("LevelAppStore/Chapter{}/", number)))
                ASSERT_NO_FATAL_FAILURE(WinLevel(entry));
        }
        ASSERT_TRUE(game->Reaches(fmt::format("ScVictory{}", number)));
        game->session.RunFor(0.5);
        game->session.Tap(Bounds().Center());
    }

    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const Platform::TemporaryFolder data;
    std::optional<RunningGame> game{RunningGame::In(data)};
};

TEST_F(WholeGame, PlaysFromTheFirstStartThroughAllChaptersToThePracticeLevels)
{
    EXPECT_FALSE(game->session.FindPicture(PracticeButton));
    game->Tap("ButPlay");
    for (int chapter = 1; chapter <= ChapterCount; ++chapter)
        ASSERT_NO_FATAL_FAILURE(PlayChapter(chapter));

    ASSERT_TRUE(game->Reaches("Intro"));
    EXPECT_TRUE(game->session.FindPicture(PracticeButton));
    EXPECT_THAT(game->Problems(), IsEmpty());
    EXPECT_FALSE(game->session.Logged("Key unknown"));

    game.emplace(RunningGame::In(data));
    const auto& progress = game->Resolve<ProgressionManager>();
    EXPECT_EQ(progress.GetProgression().GetCompleteLevelCount(), 100);
    EXPECT_EQ(progress.CurrentBundle().Stars(), 300);

    game->TapPicture(PracticeButton);
    ASSERT_NO_FATAL_FAILURE(EnterChapter(1));
    EXPECT_EQ(progress.CurrentBundle().name, "Practice");
    ASSERT_NO_FATAL_FAILURE(
        WinLevel(*std::ranges::find(course.entries, "LevelPractice/Chapter1/00", &Levels::CourseEntry::name)));
    EXPECT_EQ(progress.CurrentBundle().Stars(), 3);
    EXPECT_THAT(game->session.Problems(), IsEmpty());
}

} // namespace
} // namespace Glimmerax::Algebra
