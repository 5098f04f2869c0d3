/*
 * Plays whole levels in the running program and checks what happens around a win: the waiting
 * time, the score panel, the save file and the way to the next screen. A level is solved by proven
 * moves, after which the controller passes through WaitingNext and AnimNext to MenuScore, and the
 * tests step in at one of these states. Others replay or undo, take away levels or pictures, or
 * use the screen of a phone. Results are read from the drawn frame, the progression and the file
 * on disk.
 */
#include "equations/screen/gui_utility.h"
#include "game/app/storage_utility.h"
#include "game/progression/progression_manager.h"
#include "tests/game/play/level_in_play.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Glimmerax::Algebra {
namespace {

using Core::Rules::Side;
using State = PlayController::State;

// Chapter index 0 is chapter 1. A record that does not exist yet is created instead of failing, so
// the tests compare its values and not its existence.
Progression::Level& RecordOf(const std::string& levelId)
{
    return LevelInPlay::Resolve<ProgressionManager>().CurrentBundle().GetOrCreateChapter(0).GetOrCreateLevel(levelId);
}

// Counts in the current frame only, and only exact paths, so run the session first if a picture
// still has to appear.
long CountDrawn(const LevelInPlay& game, std::string_view path)
{
    return std::ranges::count_if(game.session.Drawn(), [&](const Engine::DrawItem& item) {
        return item.GetPicture() && item.GetPicture()->path == path;
    });
}

// A failed assertion ends only this helper, and the calling test goes on. The last second lets the
// panel show its stars and makes it ready for a tap.
void WinAndSeeTheScore(LevelInPlay& game)
{
    game.Solve();
    ASSERT_TRUE(game.Enters(State::MenuScore));
    game.session.RunFor(1);
}

// A file that cannot be opened gives an empty text, so a missing save fails the matchers below.
std::string SaveFile()
{
    std::ifstream file{StorageUtility::GetProfileSavePath("auto")};
    return {std::istreambuf_iterator<char>{file}, {}};
}

TEST(PlayScene, AWinIsOnDiskByTheScorePanelAndATapGoesOnToTheNextLevel)
{
    LevelInPlay game{1, "01"};
    game.Solve();
    ASSERT_TRUE(game.Enters(State::MenuScore));
    // The pattern allows backslashes before the closing quote, as the record may be stored as text
    // inside other JSON. Excluding the closing brace keeps the match within the record of level
    // 01.
    EXPECT_THAT(SaveFile(), testing::ContainsRegex(R"("01[^}]*stars\\*":3)"));
    EXPECT_EQ(RecordOf("02").lockState, LockState::Opened);

    // Tapped at the very moment the panel opens, so this must not go on to the next level.
    game.session.Tap({512, 384});
    EXPECT_EQ(game.Controller().GetState(), State::MenuScore) << "the panel has not been seen yet";
    game.session.RunFor(1);
    EXPECT_EQ(CountDrawn(game, "Images/Win/Star"), 3);
    EXPECT_EQ(CountDrawn(game, "Images/Fx/Tick64"), 3);
    EXPECT_EQ(CountDrawn(game, "Zalmors/L1_01"), 1);

    game.session.Tap({512, 384});
    EXPECT_EQ(game.Level().GetLevelPrototype().fullName, "Chapter1/02");
    EXPECT_EQ(CountDrawn(game, "Images/Win/Star"), 0);
    EXPECT_THAT(game.Problems(), testing::IsEmpty());
}

TEST(PlayScene, AWorseReplayShowsItsCrossesButKeepsTheBetterStars)
{
    LevelInPlay game{1, "11"};
    WinAndSeeTheScore(game);
    game.TapPicture(LevelInPlay::ReplayButton);
    EXPECT_EQ(game.Level().GetLevelPrototype().fullName, "Chapter1/11");
    EXPECT_EQ(game.Level().GetNbMove(), 0);

    // One move wins, so no star is lost for moves. The zero left over makes the answer untidy,
    // which gives the one cross and two stars.
    game.Player().Tap(game.Left(1)); // The zero on the right is left lying.
    ASSERT_TRUE(game.Enters(State::MenuScore));
    game.session.RunFor(1);
    EXPECT_EQ(CountDrawn(game, "Images/Win/Star"), 2);
    EXPECT_EQ(CountDrawn(game, "Images/Fx/Cross64"), 1);
    // The record keeps the three stars of the first win.
    EXPECT_EQ(RecordOf("11").stars, 3);
}

TEST(PlayScene, AWinIsKeptWhenTheProgramEndsBeforeTheScorePanel)
{
    // Both states come before the score panel, so the win has to be saved without waiting for it.
    for (const State quitIn : {State::WaitingNext, State::AnimNext}) {
        const Platform::TemporaryFolder data;
        {
            LevelInPlay game{1, "01", RunningGame::In(data)};
            game.Solve();
            ASSERT_TRUE(game.Enters(quitIn));
        }
        // The game was destroyed with the block above, while its folder is still there. What is
        // read is therefore what a player would find at the next start.
        std::ifstream file{data.Path() / "data" / "profile_auto.json"};
        const std::string saved{std::istreambuf_iterator<char>{file}, {}};
        EXPECT_THAT(saved, testing::HasSubstr(R"({"name":"01","stars":3,"lockState":0})")) << static_cast<int>(quitIn);
    }
}

TEST(PlayScene, AWinCanBeUndoneUntilATapOnTheBoxConfirmsIt)
{
    LevelInPlay game{1, "01"};
    game.Solve();
    ASSERT_TRUE(game.Enters(State::WaitingNext));
    // The place is remembered while the button is drawn, because later taps aim at it when the
    // button is hidden and cannot be found.
    const Engine::Vector2 undoButton = game.session.FindPicture(LevelInPlay::UndoButton)->rect.Center();
    game.session.Tap(undoButton);
    // Long enough to show that the undone win does not go on to the score by itself.
    game.session.RunFor(3);
    EXPECT_EQ(game.Controller().GetState(), State::Play);
    EXPECT_FALSE(game.session.FindPicture(LevelInPlay::UndoButton));

    // Undoing the only move brought the level back to its start, so the same solution fits again.
    game.Solve();
    // A tap away from the box does not confirm the win; the one on the box, just below, does.
    game.session.Tap({700, 560});
    EXPECT_EQ(game.Controller().GetState(), State::WaitingNext);
    game.session.Tap(game.Left(0)->GetVisibleCardRect().Center());
    EXPECT_EQ(game.Controller().GetState(), State::AnimNext);

    game.session.Tap(undoButton);
    EXPECT_EQ(game.Level().GetNbMove(), 1) << "a hidden button does nothing";
    EXPECT_TRUE(game.Enters(State::MenuScore));

    // Confirmed by the clock, with no tap, the win leaves the board ready for a move.
    game.TapPicture(LevelInPlay::ReplayButton);
    game.Solve();
    // Reached by waiting alone this time. The undo button must be dead here too, or the count
    // would fall back to 0.
    ASSERT_TRUE(game.Enters(State::AnimNext));
    game.session.Tap(undoButton);
    EXPECT_EQ(game.Level().GetNbMove(), 1) << "nor during the win sequence";
}

TEST(PlayScene, AReplayInMidMoveLeavesNothingOfThatMove)
{
    LevelInPlay game{1, "30"};
    // The first drop is completed. The second is released without settling, so the replay button
    // is pressed while the move is still under way.
    game.Player().DropOnFreePlace(game.Deck(0), Side::Left);
    game.Player().PickUp(game.Deck(0));
    game.Player().GetFinger().DragTo({700, 450});
    game.Player().GetFinger().Release();
    game.TapPicture(LevelInPlay::ReplayButton);
    game.Player().Settle();

    EXPECT_TRUE(game.Level().GetEquationLine()->IsIdentical(*game.Level().GetLevelPrototype().lines));
    EXPECT_FALSE(game.Level().CanUndo());
    WinAndSeeTheScore(game);
    // Three stars show that the moves of the abandoned attempt were not counted.
    EXPECT_EQ(game.Controller().Result().starCount, 3);
    EXPECT_THAT(game.Problems(), testing::IsEmpty());
}

TEST(PlayScene, ACardDroppedOnTheReplayButtonDoesNotPressIt)
{
    LevelInPlay game{1, "02"};
    game.Player().Tap(game.Right(0));
    game.session.Drag(game.Right(0)->GetVisibleCardRect().Center(),
                      game.session.FindPicture(LevelInPlay::ReplayButton)->rect.Center());
    game.Player().Settle();
    // The one move is the tap. A pressed replay button would have set the count back to 0, and the
    // card dropped on it adds none.
    EXPECT_EQ(game.Level().GetNbMove(), 1);
}

TEST(PlayScene, TheLastLevelOfAChapterOpensTheNextOneAndLeadsToTheVictory)
{
    LevelInPlay game{1, "61"};
    WinAndSeeTheScore(game);
    EXPECT_THAT(SaveFile(), testing::ContainsRegex(R"(lastLevelWon\\*":true)"));
    // Chapters count from 0 here, so index 1 is chapter 2.
    EXPECT_EQ(game.Resolve<ProgressionManager>().CurrentBundle().GetOrCreateChapter(1).lockState, LockState::Opened);
    game.session.Tap({512, 384});
    EXPECT_TRUE(game.Reaches("ScVictory1"));
}

TEST(PlayScene, ALevelThatCannotBeLoadedIsLoggedAndThePlayerCanGoBack)
{
    LevelInPlay game{2, "99"};
    game.session.RunFor(1);
    // These taps land on a scene without a level. They must cause no further problem in the log
    // and complete nothing.
    game.session.Tap({990, 30});
    game.session.Tap({300, 300});
    game.session.RunFor(1);
    EXPECT_TRUE(game.session.Logged("Level Chapter2/99 cannot be loaded: No level 99"));
    EXPECT_EQ(game.Problems().size(), 1U);
    EXPECT_EQ(game.Resolve<ProgressionManager>().GetProgression().GetCompleteLevelCount(), 0);

    game.TapPicture(LevelInPlay::BackButton);
    EXPECT_TRUE(game.Reaches("ScMenuLevel2"));
}

TEST(PlayScene, AMissingCreatureIsLoggedOnceOnEachScreenAndTheGameGoesOn)
{
    namespace fs = std::filesystem;
    // Declared before the game, so the copied assets outlive it. Everything is copied except what
    // begins with Zalmors, which leaves out ZalmorsDemi as well.
    const Platform::TemporaryFolder assets;
    for (const auto& entry : fs::directory_iterator{GLIMMERAX_LEVELS_ASSETS}) {
        if (!entry.path().filename().string().starts_with("Zalmors"))
            fs::copy(entry, assets.Path() / entry.path().filename(), fs::copy_options::recursive);
    }
    const std::string missing = "Resource 'ZalmorsDemi/L1_01' not found";
    LevelInPlay game{1, "01", {.runtime = {.assetsFolder = assets.Path()}}};
    EXPECT_EQ(std::ranges::count(game.Problems(), missing), 2) << "by the level menu and by the desk";

    // Cleared here and again further down, so that each check sees only the problems of its own
    // screen.
    game.session.log.clear();
    WinAndSeeTheScore(game);
    EXPECT_THAT(game.Problems(), testing::ElementsAre("A picture of the Zalmor is missing at stage 1"));
    EXPECT_EQ(RecordOf("01").stars, 3);

    game.TapPicture(LevelInPlay::BackButton);
    ASSERT_TRUE(game.Reaches("ScMenuLevel1"));
    game.session.log.clear();
    game.TapPicture(LevelInPlay::BackButton);
    ASSERT_TRUE(game.Reaches("ScMenuChap"));
    // Two seconds of frames, yet the missing picture is logged once and not anew for each frame.
    game.session.RunFor(2);
    EXPECT_THAT(game.Problems(), testing::ElementsAre(missing));
    game.Tap("ile1");
    EXPECT_TRUE(game.Reaches("ScMenuLevel1"));
}

TEST(PlayScene, OnAPhoneNoCardLiesUnderAButtonOrOffTheScreen)
{
    LevelInPlay game{1, "30", {.display = {.size = {2340, 1080}, .dpi = 450}}};
    game.Player().Settle();
    // Drops a card from the deck near each upper corner, where it would lie under a button if
    // nothing moved it away.
    for (const Engine::Vector2 corner : {Engine::Vector2{90, 90}, {930, 90}}) {
        game.Player().PickUp(game.Deck(0));
        game.Player().GetFinger().DragTo(corner);
        game.Player().GetFinger().Release();
        game.Player().Settle();
    }

    // Cards are measured in canvas units and buttons in screen pixels, so a card has to be
    // converted before the two are compared.
    const auto drawn = [](const Core::CardPtr& card) {
        return Core::GUIUtility::AdaptToScreenResolutionBasedOnWidth(card->GetVisibleCardRect());
    };
    EXPECT_LE(drawn(game.Deck(0)).Bottom(), 1080);
    for (const auto& [card, picture] :
         {std::pair{game.Left(2), LevelInPlay::BackButton}, {game.Right(1), LevelInPlay::UndoButton}}) {
        const Engine::Rect button = game.session.FindPicture(picture)->rect;
        EXPECT_FALSE(drawn(card).Contains(button.Center())) << picture;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
