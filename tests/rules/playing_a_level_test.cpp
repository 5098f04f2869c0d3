/*
 * Plays levels through a simulated finger and checks what holds across rules: stars, history,
 * layout, winning, and the change from one level to the next. Several tests replace the player's
 * runFrame hook, which then has to step the session itself, so that they can look at each frame of
 * a move and not only at its end.
 */
#include "rules/actions/action_block_input.h"
#include "rules/snap/rl_rule_snap_target_base.h"
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

using Algebra::LevelController;
using Algebra::Core::Rules::ActionBlockInput;
using Targets = Algebra::Core::Rules::RlRuleSnapTargetBase;

TEST(PlayingALevel, EarnsAStarEachForWinningFewMovesAndATidyAnswer)
{
    // The 10 is the allowance of moves and b the tidy form of the answer. The tidy run leaves too
    // little slack for even one needless tap, which is what the second case relies on.
    const LevelText level{"2*x + a = a + 2*b",
                          {"Kill0", "Kill1", "XmXTo0", "XdivXTo1", "TurnInDeck", "DeckToAdd:guided", "DeckToDiv"},
                          {"a", "2"},
                          10,
                          "b"};
    const struct {
        bool wastesAMove;
        bool tidies;
        int stars;
    } cases[] = {{false, true, 3}, {true, true, 2}, {false, false, 2}};
    for (const auto& c : cases) {
        Player player{level};
        player.Tap("deck:a");
        player.Drag("deck:-a", "a");
        // This falls between the two halves of the guided addition, when -a has been added on one
        // side only.
        if (c.wastesAMove)
            player.Tap("x");
        player.Drag("deck:-a", "a");
        player.Tap("0");
        player.Tap("0");
        player.autoplayer.Divide(player.Card("deck:2"), player.Card("2*x"));
        // The names below count the 2s in reading order, so they fit this text only: 2#1 and 2#2
        // are the left numerator and denominator, 2#3 and 2#4 the right ones.
        ASSERT_EQ(player.Equation(), "2*x/2 = 2*b/2");
        // The right side has to be tidied first, since the level ends as soon as x stands alone.
        // Without this step the answer stays 2*b/2 and costs a star.
        if (c.tidies) {
            player.Drag("2#4", "2#3");
            player.Tap("1");
        }
        // This leaves 1*x, which is not yet a win; taking away the 1 is.
        player.Drag("2#2", "2#1");
        EXPECT_EQ(player.Stars(), 0);
        player.Tap("1");
        EXPECT_EQ(player.Stars(), c.stars) << player.Equation() << " in " << player.Moves();
    }
}

TEST(PlayingALevel, EveryMoveIsOneStepOfTheHistoryAtAnyFrameRate)
{
    const struct {
        const char* before;
        const char* card;
        const char* onto;
        const char* after;
    } cases[] = {
        {"x + 0 = a", "0", nullptr, "x = a"}, {"x = 0*a", "0", "a", "x = 0"},
        {"x = 2 + 3", "2", "3", "x = 5"},     {"x = 2*3", "2", "3", "x = 6"},
        {"x + x = a", "x", "x", "2*x = a"},   {"-a*x = b", "x", nullptr, "a*-x = b"},
    };
    // One frame length is far shorter and the other far longer than usual, so that a move neither
    // depends on being drawn in many steps nor breaks when it is over in a few.
    for (const double frameLength : {0.002, 0.3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(fmt::format("{} at {} s a frame", c.before, frameLength));
            Player player{{c.before, {"Kill0", "NaddNToN", "NmultNToN", "NAaddNAToNA", "TurnInMult"}}};
            player.runFrame = [&] {
                player.session.Step(frameLength);
                // The text must already be final in the first frame in which cards fly; the flight
                // only catches up with it.
                if (player.Level().GetState() == LevelController::State::MovingCards)
                    EXPECT_EQ(player.Equation(), c.after);
            };
            c.onto ? player.Drag(c.card, c.onto) : player.Tap(c.card);
            // One undo has to restore the line and empty the history. That holds for 2*3 as well,
            // which costs no move but is still a step.
            player.Undo();
            EXPECT_EQ(player.Equation(), c.before);
            EXPECT_FALSE(player.Level().CanUndo());
        }
    }
}

TEST(PlayingALevel, KeepsEveryCardWithinReachHoweverCrowdedASideIs)
{
    for (const char* equation : {"j = 2 + x*(-a/7 + 0)", "a*a*a*a*a*a*a*a*a + 1 + b*b*b*b/c*c + 2 + d*d*d*d*d*d = x"}) {
        Player player{{equation, {}}, {.screen = ScreenKind::Small}};
        for (const auto& card : Autoplay::LeavesOf(player.Level().GetEquationLine())) {
            const Engine::Rect rect = card->GetVisibleCardRect();
            // The centre must be on the board and the card wide enough for a finger to hit.
            EXPECT_TRUE(player.Level().GetBoard().IsInBoard(rect.Center()) && rect.width > 20) << equation;
        }
    }
}

TEST(PlayingALevel, AnUnknownCodeLeavesTheOtherCardsPlayable)
{
    for (const Look& look : {Look{}, Look{.inLine = true}, Look{.screen = ScreenKind::Small}}) {
        // The # stands for a code that the game does not know. It must behave like any other
        // factor, so dividing by c puts c under it too, both as a lone term and within #*b.
        Player player{{"x + # + 0 = a + #*b", {"Kill0", "DeckToDiv"}, {"c"}}, look};
        player.Tap("0");
        player.autoplayer.Divide(player.Card("deck:c"), player.Card("x"));
        EXPECT_EQ(player.Equation(), "x/c + #/c = a/c + #*b/c") << look.ToString();
        for (const char* name : {"x", "a", "b"})
            EXPECT_TRUE(player.Level().GetBoard().IsInBoard(player.RectOf(name).Center())) << look.ToString();
    }
}

TEST(PlayingALevel, IsNotWonInTheMiddleOfAMove)
{
    // x is alone from the start, so a line in which c has reached only one side could pass for a
    // solved one.
    for (const char* rule : {"DeckToAdd", "DeckToAdd:guided"}) {
        Player player{{"x = b", {rule}, {"c"}}};
        player.Hover("deck:c", {900, 500});
        // Set after the hover, so that the check covers the frames from the release until the
        // cards rest.
        player.runFrame = [&] {
            player.session.Step();
            EXPECT_FALSE(player.Level().IsWon()) << rule << ": " << player.Equation();
        };
        player.Finger().Release();
        player.Settle();
    }
}

TEST(PlayingALevel, UndoWaitsUntilNoCardIsInHandOrInFlight)
{
    Player player{{"x + 0 = b", {"Kill0", "DeckToAdd"}, {"c"}}};
    // Puts a step into the history, so that the refusals below cannot come from having nothing to
    // undo.
    player.Tap("0");
    player.Hover("deck:c", {100, 500});
    EXPECT_FALSE(player.Level().Undo());
    player.Finger().Release();
    // Long enough for the move to begin but not to end, so the cards are still in flight.
    player.Finger().Wait(3);
    EXPECT_FALSE(player.Level().Undo());
    player.Settle();
    EXPECT_EQ(player.Equation(), "x + c = b + c");
}

TEST(PlayingALevel, NothingOfAnUnfinishedMoveReachesTheNextLevel)
{
    for (const char* rule : {"DeckToDiv", "DeckToDiv:guided", "DeckToAdd", "DeckToAdd:guided"}) {
        // Without the drop, the new level starts while the finger still holds a card of the old
        // one; with it, while that card's move is running.
        for (const bool drops : {false, true}) {
            SCOPED_TRACE(rule);
            Player player{{"2*x = b", {rule}, {"c"}}};
            player.Hover("deck:c", Targets::Under(*player.Card("x")).Center());
            if (drops) {
                player.Finger().Release();
                player.Finger().Wait(5);
            }
            player.Start({"x + 0 = a", {"Kill0", rule}, {"d"}});
            // The block on input is shared by all levels, so one left over from the broken-off
            // move would freeze this level.
            EXPECT_TRUE(ActionBlockInput::IsUnblockedInput());
            // Settling before and after the release gives leftovers of the old move both chances
            // to show up in the new line.
            player.Settle();
            player.Finger().Release();
            player.Settle();
            EXPECT_EQ(player.Equation(), "x + 0 = a");
            EXPECT_FALSE(player.Level().CanUndo());
            player.Tap("0");
            EXPECT_EQ(player.Stars(), 2);
        }
    }
}

} // namespace
} // namespace Glimmerax::Tests
