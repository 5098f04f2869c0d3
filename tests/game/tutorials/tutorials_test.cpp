/*
 * Plays tutorial levels and reads off the screen which explanation and arrows show before, during
 * and after a move. Each test opens a Lesson, makes moves through its Player() or taps the screen
 * itself, and compares what is drawn with a text key and arrow names through Says. An empty string
 * given to Says checks that neither handwriting nor an arrow is left. The steps of a test act on
 * one running session, so each expectation depends on the moves and undos before it.
 */
#include "tests/game/play/level_in_play.h"

#include <sstream>

namespace Glimmerax::Algebra {
namespace {

using Core::Rules::Side;

/// A level whose tutorial can be read off the screen.
class Lesson : public LevelInPlay {
public:
    using LevelInPlay::LevelInPlay;

    static std::string Text(std::string_view key) { return Resolve<TextManager>().Get(key); }

    /// The handwritten text on the screen, followed by the names of the arrows.
    std::string Shown() const
    {
        // Handwriting is told from other labels by its rotation alone, so a label at zero degrees
        // is left out. Items join in drawing order with a space before each arrow: a text and two
        // pictures with the stem fl02 give the text followed by " fl02 fl02".
        std::string shown;
        for (const Engine::DrawItem& item : session.Drawn()) {
            if (item.GetLabel() && item.transform.degrees != 0)
                shown += item.GetLabel()->text;
            else if (item.GetPicture() && item.GetPicture()->path.starts_with("Images/Fx/Arrows/"))
                shown += " " + item.GetPicture()->file.stem().string();
        }
        return shown;
    }

    /// Whether that is, once the writing is done, the text of a key followed by these arrows.
    testing::AssertionResult Says(const std::string& keyAndArrows)
    {
        session.RunFor(2.5);
        std::istringstream words{keyAndArrows};
        std::string key;
        std::string arrows;
        // The extraction stops before the space, so getline keeps it: "MthTutoKill1 kill2" splits
        // into the key "MthTutoKill1" and the arrows " kill2", spaced just as Shown() builds them.
        // An empty argument leaves the key empty, and no text is looked up for it.
        std::getline(words >> key, arrows);
        const std::string expected = key.empty() ? "" : Text(key) + arrows;
        if (Shown() == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "says \"" << Shown() << "\", not \"" << expected << '"';
    }

    // Waits up to 17 seconds for the caption before looking for its label, since the search result
    // is dereferenced without a check. A failed ASSERT here leaves only this helper; the calling
    // test goes on.
    void WatchTheGoalAndPress(std::string_view captionKey)
    {
        const std::string caption = Text(captionKey);
        ASSERT_TRUE(session.RunUntil([&] { return Shows(caption); }, 17));
        session.Tap(std::ranges::find_if(session.Drawn(), [&](const Engine::DrawItem& item) {
                        return item.GetLabel() && item.GetLabel()->text == caption;
                    })->rect.Center());
    }
};

TEST(Tutorials, EachRuleIsExplainedUntilItsMoveIsMadeAndAgainAfterUndoingAll)
{
    const struct {
        int chapter;
        const char* level;
        const char* says;
        Levels::Rule rule;
    } cases[] = {
        {1, "20", "MthTutoXmXTo0 fl02 fl02", Levels::Rule::XmXTo0},
        {2, "00", "MthTutoKill1 kill2", Levels::Rule::Kill1},
        {2, "20", "MthTutoXdivXTo1 xDiv1", Levels::Rule::XdivXTo1},
        {4, "00", "MthTutoTurnInMult fl04", Levels::Rule::TurnInMult},
        {4, "20", "MthTutoTooManyBoxes", Levels::Rule::XmXTo0},
        {4, "40", "MthTutoNaddNToN fl04N0 fl04S0", Levels::Rule::NaddNToN},
        {5, "00", "MthTutoNAaddNAToNA fl04S0 fl04S0", Levels::Rule::NAaddNAToNA},
        {5, "20", "MthTutoTurnOnlyCard fl04", Levels::Rule::TurnOnlyCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Lesson lesson{c.chapter, c.level};
        // The explanation must stand before every move up to and including the first one that uses
        // the taught rule; the moves of the solution after that are not played.
        for (const Levels::Move& move : lesson.Solution()) {
            EXPECT_TRUE(lesson.Says(c.says));
            lesson.Player().Play(move);
            if (move.rule == c.rule)
                break;
        }
        for (int undone = 0; lesson.Level().CanUndo(); ++undone) {
            // Bounds the loop, so a level that could be undone without end fails at the sixth
            // round instead of hanging.
            ASSERT_LT(undone, 5);
            // Checked before each undo: after two moves, the screen must be bare with both made
            // and again with one left. Only undoing the last of them brings the explanation back.
            EXPECT_EQ(lesson.Shown(), "");
            lesson.Undo();
        }
        EXPECT_TRUE(lesson.Says(c.says));
    }
}

TEST(Tutorials, TheFirstLevelPresentsTheGoalAndThenAsksForBothZeros)
{
    Lesson lesson{1, "00"};
    EXPECT_TRUE(lesson.Says("Goal.Here"));
    // Taps during the presentation of the goal must not count as moves, which the move count of
    // zero confirms below.
    lesson.session.Tap(lesson.Left(0)->GetVisibleCardRect().Center());
    lesson.session.Tap({650, 640});
    lesson.session.RunFor(6);
    EXPECT_TRUE(lesson.session.FindPicture("Images/Cartes/Clef")) << "the play button is not there yet";
    EXPECT_EQ(lesson.Level().GetNbMove(), 0) << "the level stands still";

    // Replay shows the goal once more and returns to the same text; only Win.PlayNext leads on to
    // the zeros.
    lesson.WatchTheGoalAndPress("Replay");
    EXPECT_TRUE(lesson.Says("Goal.Here"));
    lesson.WatchTheGoalAndPress("Win.PlayNext");
    EXPECT_TRUE(lesson.Says("TapTapIt fl02 fl02S0"));

    lesson.Player().Tap(lesson.Left(0));
    EXPECT_TRUE(lesson.Says("TapIt fl02"));
    lesson.Undo();
    // The undo brings the presentation of the goal back, so it has to be passed again before the
    // zeros can be tapped in the other order.
    lesson.WatchTheGoalAndPress("Win.PlayNext");

    // Each zero has its own arrow, and the one left belongs to the zero not yet tapped: fl02 after
    // Left(0), fl02S0 after Left(2).
    lesson.Player().Tap(lesson.Left(2));
    EXPECT_TRUE(lesson.Says("TapIt fl02S0"));
    lesson.Player().Tap(lesson.Left(0));
    // Polled instead of read with Says, whose fixed wait of 2.5 seconds could outlast this text:
    // it is gone once the score menu is up.
    EXPECT_TRUE(lesson.session.RunUntil([&] { return lesson.Shown() == lesson.Text("MthTutoKill0_2"); }, 2));
    EXPECT_TRUE(lesson.Enters(PlayController::State::MenuScore));
    EXPECT_TRUE(lesson.Says(""));
}

TEST(Tutorials, ReplayBringsAFinishedTutorialBack)
{
    Lesson lesson{1, "11"};
    lesson.Player().Tap(lesson.Right(1));
    EXPECT_TRUE(lesson.Says(""));
    lesson.TapPicture(Lesson::ReplayButton);
    EXPECT_TRUE(lesson.Says("MthTutoCleanBothSides"));
}

TEST(Tutorials, TheReminderOfTheGoalStaysUntilAnUndo)
{
    Lesson lesson{1, "02"};
    lesson.Player().Tap(lesson.Right(0));
    lesson.Player().Tap(lesson.Right(1));
    EXPECT_TRUE(lesson.Says("MthTutoOnlyBox fl03"));
    lesson.Undo();
    EXPECT_TRUE(lesson.Says(""));
}

TEST(Tutorials, OneFlipAfterThoseOfTheDealTeachesTurningAndAnEmptyDeckDoesNoHarm)
{
    Lesson lesson{1, "50"};
    EXPECT_TRUE(lesson.Says("MthTutoTurn fl04"));
    lesson.Player().Tap(lesson.Deck(0));
    EXPECT_TRUE(lesson.Says(""));

    // A copy, so emptying the deck leaves the prototype of the running level as it is.
    LevelPrototype withoutDeck = lesson.Level().GetLevelPrototype();
    withoutDeck.deckCards.clear();
    lesson.Level().Start(std::make_shared<LevelPrototype>(withoutDeck));
    EXPECT_TRUE(lesson.Says("MthTutoTurn fl04"));
    EXPECT_THAT(lesson.Problems(), testing::IsEmpty());
}

TEST(Tutorials, AddingFromTheDeckPointsAtTheOtherSideAndThenWatchesForTooManyCards)
{
    Lesson lesson{1, "30"};
    EXPECT_TRUE(lesson.Says("MthTutoDeckToAdd dktoad1 dktoad2"));
    lesson.Player().DropOnFreePlace(lesson.Deck(0), Side::Right);
    // The arrow that stays marks the side still owed its card: dktoad1 after a drop on the right,
    // dktoad2 after one on the left.
    EXPECT_TRUE(lesson.Says("MthTutoDeckToAdd2 dktoad1"));
    lesson.Undo();
    EXPECT_TRUE(lesson.Says("MthTutoDeckToAdd dktoad1 dktoad2"));

    lesson.Player().DropOnFreePlace(lesson.Deck(0), Side::Left);
    EXPECT_TRUE(lesson.Says("MthTutoDeckToAdd2 dktoad2"));
    lesson.Player().FinishGuidedMove(lesson.Deck(0), Side::Right);
    EXPECT_TRUE(lesson.Says(""));

    // This is the second addition from the deck. Its surplus is judged only when both sides have
    // their card, so the half-made move shows nothing.
    lesson.Player().DropOnFreePlace(lesson.Deck(0), Side::Right);
    EXPECT_TRUE(lesson.Says("")) << "not in the middle of a move";
    lesson.Player().FinishGuidedMove(lesson.Deck(0), Side::Left);
    EXPECT_TRUE(lesson.Says("MthTutoDeckToAdd.Error fl01NE"));
    lesson.Undo();
    EXPECT_TRUE(lesson.Says(""));
}

TEST(Tutorials, OnlyACardThatCancelsNothingOnTheSideOfTheBoxIsCalledUseless)
{
    Lesson lesson{1, "40"};
    for (const auto& [deckCard, says] : {std::pair{0, "MthTutoAddOnWrongSide fl01NE"}, {1, ""}}) {
        // Also proves that the undo of the pass before took its message away.
        EXPECT_TRUE(lesson.Says(""));
        lesson.Player().DropOnFreePlace(lesson.Deck(deckCard), Side::Left);
        lesson.Player().FinishGuidedMove(lesson.Deck(deckCard), Side::Right);
        EXPECT_TRUE(lesson.Says(says));
        lesson.Undo();
    }
}

TEST(Tutorials, MultiplyingAndDividingAskForTheBoxFirstAndThenForTheOtherTerms)
{
    const struct {
        int chapter;
        const char* level;
        std::string key;
        // A pointer to member lets one body drive both operations, which share their arrow names
        // and differ in key and drop.
        void (Autoplay::Autoplayer::*drop)(const Core::CardPtr&, const Core::CardPtr&);
    } cases[] = {{2, "40", "MthTutoDeckToDiv", &Autoplay::Autoplayer::Divide},
                 {3, "00", "MthTutoDeckToMult", &Autoplay::Autoplayer::Multiply}};
    for (const auto& c : cases) {
        Lesson lesson{c.chapter, c.level};
        lesson.Player().Settle();
        lesson.Player().PickUp(lesson.Deck(0));
        lesson.Player().GetFinger().DragTo({272, 258}); // The arrow's tip.
        EXPECT_TRUE(lesson.Says(c.key + " dktodiv1"));
        // Read while the finger still holds the card over the arrow, before the release below lets
        // go of it. With no rule snapped the comparison gets an empty string and fails without a
        // null dereference.
        const auto* rule = lesson.Level().GetRuleManager().SnappedRule();
        EXPECT_EQ(rule ? "MthTuto" + rule->m_Name : "", c.key) << "the arrow leads to the move that is taught";
        lesson.Player().GetFinger().ReleaseAt({100, 700});

        (lesson.Player().*c.drop)(lesson.Deck(0), lesson.Left(0));
        EXPECT_TRUE(lesson.Says(c.key + "2 dktodiv2 dktodiv3"));
        lesson.Player().FinishGuidedMove(lesson.Deck(0), Side::Right);
        EXPECT_TRUE(lesson.Says(""));
        lesson.Undo();
        EXPECT_TRUE(lesson.Says(c.key + " dktodiv1"));
    }
}

TEST(Tutorials, NoneOpensWhenTheyAreSwitchedOff)
{
    Lesson lesson{1, "00"};
    // This flips the setting, so the test relies on tutorials being on at the start. The lesson is
    // already open by then, and the replay starts the level again under the new setting.
    lesson.Resolve<AppStatusManager>().ToggleShowTutorial();
    lesson.TapPicture(Lesson::ReplayButton);
    EXPECT_TRUE(lesson.Says(""));
    lesson.Solve();
    EXPECT_TRUE(lesson.Level().IsWon());
}

} // namespace
} // namespace Glimmerax::Algebra
