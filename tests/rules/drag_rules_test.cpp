/*
 * Plays single drags on tiny levels and compares the equation text, the move count and what is
 * seen or heard with what the rule under test should give. In the tables a row holds the line
 * before, the card dragged, the card it is dropped on, the line after and the moves charged. A
 * suffix such as a#2 picks the second a in reading order. The later tests drive a Player by hand,
 * because they look at positions, ghosts, halos and sounds in the middle of a drag.
 */
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

TEST(XmXTo0, LeavesAZeroOnlyForTrueOpposites)
{
    // Refused rows keep their text and cost 0. Two equal signs, opposites across the equals sign,
    // and -x*x, which is a square, do not cancel. A coefficient of -1, or a subtracted 1*x, does
    // count as the opposite of x, but x - -1*x is 2*x. In the last row the second -a is inside a
    // bracket multiplied by x, so it is no term of the outer sum.
    ExpectMoves({"XmXTo0"}, {
                                {"x + a + -a = b", "a", "-a", "x + 0 = b", 1},
                                {"x = -3 + 3", "-3", "3", "x = 0", 1},
                                {"x + a + a = b", "a", "a", "x + a + a = b", 0},
                                {"x + a = -a", "a", "-a", "x + a = -a", 0},
                                {"x + -1*x = b", "x", "-1*x", "0 = b", 1},
                                {"x + -x*x = b", "x", "-x*x", "x + -x*x = b", 0},
                                {"x + -1*1 = b", "x", "-1*1", "x + -1*1 = b", 0},
                                {"x - -1*x = b", "x", "-1*x", "x - -1*x = b", 0},
                                {"x - 1*x = b", "x", "1*x", "0 = b", 1},
                                {"a + -a*x = b", "a", "-a", "a + -a*x = b", 0},
                                {"a + -a + x*(-a + 1) = b", "a", "-a#2", "a + -a + x*(-a + 1) = b", 0},
                            });
}

TEST(XdivXTo1, CancelsADenominatorAgainstAnEqualNumerator)
{
    // Direction matters: the denominator goes onto the numerator, and the reverse drag of the same
    // pair is refused. The pair leaves a 1 in the numerator. Signs must agree, both cards must
    // belong to one fraction, and 0/0 stays because it has no value.
    ExpectMoves({"XdivXTo1"}, {
                                  {"a*x/a = b", "a#2", "a#1", "1*x = b", 1},
                                  {"x = 3/3", "3#2", "3#1", "x = 1", 1},
                                  {"a*x/a = b", "a#1", "a#2", "a*x/a = b", 0},
                                  {"a*x/-a = b", "-a", "a", "a*x/-a = b", 0},
                                  {"x/a + a = b", "a#1", "a#2", "x/a + a = b", 0},
                                  {"x = 0/0", "0#2", "0#1", "x = 0/0", 0},
                              });
}

TEST(NaddNToN, AddsNumbersWhoseSumHasACard)
{
    // 4 + 5 gives 9, but 4 + 6 would need a card for 10 and is refused. A minus before a number
    // belongs to it whichever card is dragged, so 3 onto 7 in 7 - 3 still gives 4 and not -4. A
    // bracket left with one number disappears.
    ExpectMoves({"NaddNToN"}, {
                                  {"x = 4 + 5", "4", "5", "x = 9", 1},
                                  {"x = 4 + 6", "4", "6", "x = 4 + 6", 0},
                                  {"x = -4 + 6", "6", "-4", "x = 2", 1},
                                  {"x = 3 + -3", "3", "-3", "x = 0", 1},
                                  {"x + 1 = 2", "1", "2", "x + 1 = 2", 0},
                                  {"x = 7 - 3", "7", "3", "x = 4", 1},
                                  {"x = 7 - 3", "3", "7", "x = 4", 1},
                                  {"x*(2 + 3) = a", "2", "3", "x*5 = a", 1},
                              });
}

TEST(NmultNToN, MultipliesNumbersOfOneRowForFree)
{
    // The count is 0 in the accepted rows too, so only the text tells whether the rule acted. Two
    // factors below the bar multiply there, which turns x/2*2 into x/4. 3*4 is refused for want of
    // a card for 12, and 2/3 because the bar separates the numbers.
    ExpectMoves({"NmultNToN"}, {
                                   {"2*x*3 = a", "2", "3", "x*6 = a", 0},
                                   {"x = -2*4", "4", "-2", "x = -8", 0},
                                   {"x = 0*-4", "-4", "0", "x = 0", 0},
                                   {"x/2*2 = a", "2", "2", "x/4 = a", 0},
                                   {"x = 3*4", "3", "4", "x = 3*4", 0},
                                   {"x = 2/3", "2", "3", "x = 2/3", 0},
                               });
}

TEST(NAaddNAToNA, CombinesLikeTermsWhoseCoefficientHasACard)
{
    // A term without a number counts as 1, so 3*x + x becomes 4*x, and the order of factors does
    // not matter: x*a/b and 2*a*x/b make 3*x*a/b. Subtraction enters the coefficient, -2 + 3 = 1,
    // and that 1 stays as a card. 5 + 5 has no card, 3/x is no multiple of x, and products of
    // plain numbers are not like terms.
    ExpectMoves({"NAaddNAToNA"}, {
                                     {"3*x + 2*x = a", "x#1", "x#2", "5*x = a", 1},
                                     {"x + x = a", "x", "x", "2*x = a", 1},
                                     {"3*x + x = a", "3", "x#2", "4*x = a", 1},
                                     {"x*a/b + 2*a*x/b = c", "x#1", "x#2", "3*x*a/b = c", 1},
                                     {"- 2*x + 3*x = a", "x#1", "x#2", "1*x = a", 1},
                                     {"- 2*x + 3*x = a", "x#2", "x#1", "1*x = a", 1},
                                     {"5*x + 5*x = a", "x", "x", "5*x + 5*x = a", 0},
                                     {"2*x + 3/x = a", "x", "x", "2*x + 3/x = a", 0},
                                     {"2*3 + 2*2 = x", "3", "2#3", "2*3 + 2*2 = x", 0},
                                 });
}

TEST(DragRules, AddingNumbersComesBeforeCombiningThem)
{
    // The combining rule stands first in this list and the sum must still be 6, so the order in
    // which a level names its rules must not decide which one takes the drag.
    Player player{{"x = 3 + 3", {"NAaddNAToNA", "NaddNToN", "MoveInBoard"}}};
    player.Drag("3", "3");
    EXPECT_EQ(player.Equation(), "x = 6");
}

TEST(MoveInBoard, MovesATermWithinItsHalfForFree)
{
    for (const Look& look : Look::All()) {
        SCOPED_TRACE(look.ToString());
        Player player{{"a + b = x + c", {"MoveInBoard"}}, look};
        // The drop below proves a swap only if a starts to the left of b.
        ASSERT_LT(player.RectOf("a").x, player.RectOf("b").x);
        player.DragTo("b", {80, 480});
        EXPECT_LT(player.RectOf("b").x, player.RectOf("a").x);

        // Taken after the swap, since a has to return to its new place and not to the one it had
        // at the start.
        const Vector2 before = player.RectOf("a").Position();
        // This point lies in the other half, beyond the middle of the screen, so the drag must be
        // broken off with its sound while the finger is still down.
        player.Hover("a", {800, 480});
        EXPECT_EQ(player.Heard("SndEff_Abort4"), 1);
        player.Finger().Release();
        player.Settle();
        EXPECT_LT(Distance(player.RectOf("a").Position(), before), 30);
        // The text still reads a + b although b now lies to the left of a: the rule shifts cards
        // on the screen but not the order of terms, so there is no move to count or undo.
        EXPECT_EQ(player.Equation(), "a + b = x + c");
        EXPECT_EQ(player.Moves(), 0);
        EXPECT_FALSE(player.Level().CanUndo());
    }
}

TEST(DraggedTerm, IsGhostedWhileACopyOfItsSizeFollowsTheFinger)
{
    const struct {
        const char* rule;
        // One term is a lone card and the other a group, because the two are ghosted differently.
        const char* term;
    } cases[] = {{"NAaddNAToNA", "a"}, {"MoveInBoard", "2*x"}};
    for (const auto& c : cases) {
        Player player{{"a + a = 2*x", {c.rule}}, {.screen = ScreenKind::Small}};
        const CardPtr term = player.Card(c.term);
        player.Hover(c.term, term->GetVisibleCardRect().Center() + Vector2{0, 300});
        // An assertion that ends the test, because front() on an empty list would be undefined.
        ASSERT_EQ(player.Level().GetFreeCards().size(), 1U) << c.rule;
        EXPECT_EQ(player.Level().GetFreeCards().front()->GetGlobalSize(), term->GetGlobalSize()) << c.rule;
        // For a group the mark is read from its first card; the cast gives null for a lone card,
        // which carries the mark itself.
        const auto group = As<Algebra::Core::CardGroup>(term);
        EXPECT_TRUE((group ? group->Get(0) : term)->isPhantom) << c.rule;
    }
}

TEST(SnapTargets, ShowAHaloButNoFaceAndVanishWithTheDrag)
{
    // The 4 can join the 5 (9) or the 2 (6), so two targets glow, and only the one under the
    // finger gets the second halo. The face of the 4 is seen twice, once as the ghost and once as
    // the copy in hand.
    Player player{{"x = 4 + 5 + 2", {"NaddNToN"}}};
    player.Hover("4", player.RectOf("5").Center());
    EXPECT_EQ(player.Sees("Images/Fx/halo2"), 1);
    EXPECT_EQ(player.Sees("Images/Fx/halo"), 2);
    EXPECT_EQ(player.Sees("Images/Cartes/1"), 0);
    EXPECT_EQ(player.Sees("Images/Cartes/4"), 2);
    EXPECT_EQ(player.Heard("SndEff_A_SnapDetected_snap"), 1);

    // Leaving the target before the release must cancel the snap, so the line stays as it was and
    // the ghost turns back into a plain card.
    player.Finger().DragTo({950, 560});
    player.Finger().Release();
    player.Settle();
    EXPECT_EQ(player.Equation(), "x = 4 + 5 + 2");
    EXPECT_EQ(player.Sees("Images/Fx/halo"), 0);
    EXPECT_EQ(player.Sees("Images/Cartes/4"), 1);
    EXPECT_FALSE(player.Card("4")->isPhantom);
}

} // namespace
} // namespace Glimmerax::Tests
