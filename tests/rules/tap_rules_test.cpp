/*
 * Checks the rules that answer a tap, in the equation and in the deck. Most tests are tables for
 * ExpectMoves, where a row holds the equation, the card, the target or null for a tap, the
 * equation afterwards and the moves counted. Rows with 0 moves show gestures that a rule must
 * refuse. The deck tests and the one on positions drive a Player themselves, because a row cannot
 * express what they look at.
 */
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

// A 0 above the bar takes its whole product along, so "x + 0*a/b" leaves x, while a 0 below the
// bar is refused. Where the 0 is all that a sum has, it stays, yet the tap still counts as a move.
TEST(Kill0, RemovesZeroTermsButNeverEmptiesASum)
{
    ExpectMoves({"Kill0"}, {
                               {"x + 0 = a", "0", nullptr, "x = a", 1},
                               {"x + a = 0", "0", nullptr, "x + a = 0", 1},
                               {"x + 0*a/b = c", "0", nullptr, "x = c", 1},
                               {"x = a*0", "0", nullptr, "x = 0", 1},
                               {"x + a/0 = b", "0", nullptr, "x + a/0 = b", 0},
                               {"x*(0 + a) = b", "0", nullptr, "x*a = b", 1},
                               {"x*(0 - 2*a) = b", "0", nullptr, "x*(- 2*a) = b", 1},
                               {"x*(- 0*a) = b", "0", nullptr, "x*0 = b", 1},
                               {"x + 0 = a", "0", "x", "x = a", 1},
                               {"x + 0 = a", "x", nullptr, "x + 0 = a", 0},
                           });
}

// Being a factor is what counts: as a term, or as -1, the card is refused. In "x/1*2" both 1 and 2
// are below the bar, so "x/2" remains. In "1/x" the 1 has to stay as the numerator, but the move
// is counted.
TEST(Kill1, RemovesAFactorOneUnlessItIsTheWholeNumerator)
{
    ExpectMoves({"Kill1"}, {
                               {"1*x = a", "1", nullptr, "x = a", 1},
                               {"x*1*b = a", "1", nullptr, "x*b = a", 1},
                               {"x/1 = a", "1", nullptr, "x = a", 1},
                               {"x/1*2 = a", "1", nullptr, "x/2 = a", 1},
                               {"1/x = a", "1", nullptr, "1/x = a", 1},
                               {"x + 1 = a", "1", nullptr, "x + 1 = a", 0},
                               {"-1*x = a", "-1", nullptr, "-1*x = a", 0},
                               {"1*x = a", "1", "x", "x = a", 1},
                               {"1*x + b = a", "1", "b", "1*x + b = a", 0},
                           });
}

TEST(Kill1, LeavesTheOtherFactorsWhereTheyLie)
{
    // The 1 lies before, after, between or below the others, so a layout that closes the gap from
    // one side would show up in some of them.
    for (const char* equation : {"1*x = a", "x*1 = a", "1*x*b = a", "x*b/1 = a", "1*x/b = a"}) {
        Player player{{equation, {"Kill1"}}};
        const Vector2 before = player.RectOf("x").Position();
        player.Tap("1");
        EXPECT_LT(Distance(player.RectOf("x").Position(), before), 40) << equation;
    }
}

// Two signs change together, so the value stays the same. A negative factor can give up its sign,
// as in "-a*x", and a 1 can take one, as in "a*1*x". With neither at hand, as in "3*x", a new -1
// joins the turned card.
TEST(TurnInMult, ChangesTwoSignsOrBringsAMinusOne)
{
    ExpectMoves({"TurnInMult"}, {
                                    {"-a*x = b", "x", nullptr, "a*-x = b", 1},
                                    {"3*x = b", "3", nullptr, "-1*-3*x = b", 1},
                                    {"-1*a*x = b", "-1", nullptr, "1*-a*x = b", 1},
                                    {"a*1*x = b", "x", nullptr, "a*-1*-x = b", 1},
                                    {"x/-2 = b", "x", nullptr, "-x/2 = b", 1},
                                    {"-1*(x + a) = b", "-1", nullptr, "-1*1*(x + a) = b", 1},
                                    {"1/(x + a) = b", "1", nullptr, "-1*-1/(x + a) = b", 1},
                                    {"2*(x + a) = b", "x + a", nullptr, "2*(x + a) = b", 0},
                                    {"x = b", "b", nullptr, "x = b", 0},
                                });
}

// Meant for a card that is a whole term: 2 becomes -1*-2, which is still 2. The x in "2*x" is a
// factor and is refused.
TEST(TurnOnlyCard, MakesATermMinusOneTimesItsOpposite)
{
    ExpectMoves({"TurnOnlyCard"}, {
                                      {"-x = a", "-x", nullptr, "-1*x = a", 1},
                                      {"x = a + 2", "2", nullptr, "x = a + -1*-2", 1},
                                      {"2*x = a", "x", nullptr, "2*x = a", 0},
                                  });
}

// The tapped cards are ones that a turning rule could take as well, such as a 1 that is a factor
// or a 0 that is a term. The result and the single move show that the kill rule alone acted.
TEST(TapRules, TheFirstThatAcceptsWins)
{
    ExpectMoves({"Kill0", "Kill1", "TurnInMult", "TurnOnlyCard"}, {
                                                                      {"1*x = a", "1", nullptr, "x = a", 1},
                                                                      {"0*x + b = a", "0", nullptr, "b = a", 1},
                                                                      {"x + 0 = a", "0", nullptr, "x = a", 1},
                                                                  });
}

TEST(TurnInDeck, FlipsForFree)
{
    for (const Look& look : Look::All()) {
        Player player{{"x + a = b", {"TurnInDeck"}, {"a", "2"}}, look};
        player.Tap("deck:2");
        // The deck reads like a sum, so a flipped 2 appears as "-2" after the plus.
        EXPECT_EQ(player.Deck(), "a + -2") << look.ToString();
        EXPECT_EQ(player.Moves(), 0);
        // A flip must leave no step behind, or the next undo would take back a flip instead of a
        // move.
        EXPECT_FALSE(player.Level().CanUndo());
    }
}

TEST(TurnInDeck, AShortDragFlipsTheDraggedCardOnly)
{
    const struct {
        // The limit lies between the two: 29 still counts as a tap and flips a, 30 no longer does.
        float distance;
        const char* deck;
    } cases[] = {{29, "-a + b"}, {30, "a + b"}};
    for (const auto& c : cases) {
        Player player{{"x = c", {"TurnInDeck"}, {"a", "b"}}};
        // From the right edge of a, the drag ends on b.
        const Vector2 start{player.RectOf("deck:a").Right() - 2, player.RectOf("deck:a").Center().y};
        // The finger is moved by hand because Drag and DragTo pick the card up and hold it, while
        // here the start point and the length must be exact.
        player.Finger().Press(start);
        player.Finger().MoveTo(start + Vector2{c.distance, 0});
        player.Finger().Release();
        player.Settle();
        EXPECT_EQ(player.Deck(), c.deck);
    }
}

} // namespace
} // namespace Glimmerax::Tests
