/*
 * Runs the game from a chosen start scene and tries its developer tools by key press or by letting
 * them run. The scene named at the start decides which tool is at work, and results are read from
 * the texts on screen or from the files written.
 */
#include "game/app/storage_utility.h"
#include "game/developer/debug_manager.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;

TEST(DeveloperOverlay, GoesFromEverythingToTheLevelsNameToNothingAndKeepsTheLastTenRules)
{
    RunningGame game{{}, "RuziVeze"};
    auto& overlay = game.Resolve<DebugManager>();
    // Registers eleven rules, numbered 0 to 10, so that exactly the first must drop out of the ten
    // kept.
    for (int move = 0; move <= 10; ++move)
        overlay.RegisterRuleExecute("Kill0", {.m_Time = 1.0 * move}, "Clic");

    game.session.TapKey(Key::D);
    EXPECT_TRUE(game.Shows("Chapter1/00") && game.Shows("Rule: 1 Kill0 Clic") && game.Shows("Rule: 10 Kill0 Clic"));
    EXPECT_FALSE(game.Shows("Rule: 0 Kill0 Clic"));
    game.session.TapKey(Key::D);
    EXPECT_TRUE(game.Shows("Chapter1/00"));
    EXPECT_FALSE(game.Shows("Last rules:"));
    game.session.TapKey(Key::D);
    EXPECT_FALSE(game.Shows("Chapter1/00"));
}

TEST(LanguageSwitcher, TheLKeyWorksOnlyWhenTheGameWasStartedWithIt)
{
    // Both starts end on the same title page; only the one that came through LanguageSwitcher
    // answers the key and turns to French.
    for (const auto& [scene, caption] : {std::pair{"Intro", "Play"}, {"LanguageSwitcher", "Jouer"}}) {
        RunningGame game{{}, scene};
        ASSERT_TRUE(game.Reaches("Intro"));
        game.session.TapKey(Key::L);
        EXPECT_TRUE(game.Shows(caption)) << scene;
    }
}

TEST(ScreenshotTour, PhotographsEachScreenThenTurnsToTheNextLanguageAndSparesThePlayersSave)
{
    RunningGame game{{.display = {.size = {320, 240}}}, "ScreenShots"};
    const auto screens = Application::PersistentDataPath() / "Screens";
    // The first French picture means that the English round is complete, so its folder can be
    // listed now.
    ASSERT_TRUE(game.session.RunUntil([&] { return Files().Exists(screens / "French/Intro.png"); }, 60));

    std::vector<std::string> pictures;
    for (const auto& file : Files().ListFiles(screens / "English"))
        pictures.push_back(file.stem());
    EXPECT_THAT(pictures, testing::UnorderedElementsAre("Intro", "ScOption", "ScMenuChap", "ScMenuLevel1", "Tuto000_0",
                                                        "Tuto000_1", "Tuto000_2", "Tuto000_3", "Tuto000_4", "Tuto011",
                                                        "Tuto020", "Tuto030", "Tuto050", "Tuto100", "Tuto120",
                                                        "Tuto140", "Tuto200", "ScVictory1", "ScVictory5", "ScAbout"));
    // The tour plays levels but must leave no save for the profile "auto".
    EXPECT_FALSE(Files().Exists(StorageUtility::GetProfileSavePath("auto")));
    EXPECT_THAT(game.Problems(), testing::IsEmpty());
}

} // namespace
} // namespace Glimmerax::Algebra
