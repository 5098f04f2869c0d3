/*
 * Checks the algebra rules one at a time, then the two predicates that judge an answer, on
 * equations written as text. The first test filters what LegalMoves offers down to one rule and
 * compares the printed results as a set, so an extra move fails just as a missing one does. The
 * other two pair sums that must pass with near misses that must not.
 */
#include "levels/model/goal.h"
#include "levels/model/legal_moves.h"
#include "tests/levels/shorthand.h"

#include <gtest/gtest.h>

#include <set>

namespace Glimmerax::Levels {
namespace {

using namespace Shorthand;

TEST(LegalMoves, OfferWhatEachRuleDoesAndNoMore)
{
    // Sides that stay as they are matter too: 4 + 6 and 3*4 give no move here, as 10 and 12 need
    // two digits, and Kill1 leaves the 1 in 1/a.
    const struct {
        Rule rule;
        const char* before;
        const char* deck;
        std::set<std::string> after;
        int cost;
    } cases[] = {
        {Rule::Kill0, "x + 0 = 0", "", {"x = 0"}, 1},
        {Rule::Kill0, "2*x = 0/a", "", {"2*x = 0"}, 1},
        {Rule::Kill1, "1*x + 1 = 1/a + b/1", "", {"x + 1 = 1/a + b/1", "1*x + 1 = 1/a + b"}, 1},
        {Rule::XmXTo0, "a + x + -a + x*-x = -x", "", {"x + x*-x + 0 = -x"}, 1},
        {Rule::XdivXTo1, "a*x/a = -b/b + b", "", {"1*x = -b/b + b"}, 1},
        {Rule::NaddNToN, "x + 4 + -6 = 4 + 6", "", {"x + -2 = 4 + 6"}, 1},
        {Rule::NmultNToN, "-2*3*x/4 = 3*4", "", {"-6*x/4 = 3*4"}, 0},
        {Rule::NAaddNAToNA, "3*x + x + -x = 5*a + 5*a + a/2", "", {"4*x + -x = 5*a + 5*a + a/2"}, 1},
        {Rule::NAaddNAToNA, "x + 2 + 2 = 5 + 5", "", {"x + 2 + 2 = 2*5"}, 1},
        {Rule::TurnOnlyCard, "-x + 2*a = 0", "", {"-1*x + 2*a = 0"}, 1},
        {Rule::TurnInMult, "-a*x = b", "", {"a*-x = b", "-1*a*x = b"}, 1},
        {Rule::DeckToAdd, "2*x = b", "a", {"2*x + a = b + a", "2*x + -a = b + -a"}, 1},
        {Rule::DeckToMult, "x/a = 0", "a", {"a*x/a = 0*a", "-a*x/a = 0*-a"}, 1},
        {Rule::DeckToDiv, "x + a = b", "2", {"x/2 + a/2 = b/2", "x/-2 + a/-2 = b/-2"}, 1},
    };
    for (const auto& c : cases) {
        const Puzzle puzzle = ReadPuzzle(c.before, c.deck);
        std::set<std::string> after;
        for (const Move& move : LegalMoves(puzzle.start, puzzle.deck, puzzle.rules)) {
            if (move.rule == c.rule) {
                after.insert(ToString(move.result));
                // The set holds equations only, so cost is compared move by move; NmultNToN is the
                // one row expected to cost 0.
                EXPECT_EQ(move.cost, c.cost) << c.before;
            }
        }
        EXPECT_EQ(after, c.after) << c.before;
    }
}

TEST(Goal, AnAnswerIsSimplifiedOnlyAsATeacherWouldLeaveIt)
{
    for (const char* answer : {"0", "-1", "1/a", "2*a/3 + -b + 1/2", "-a/-b"})
        EXPECT_TRUE(IsFullySimplified(ReadSum(answer))) << answer;
    // Each sum has one step left: 6/4 still shares 2, and a*b/-a shares a despite the sign.
    for (const char* answer : {"a + 0", "0/a", "1*a", "-1*a", "a/1", "2*3", "6/4", "a*b/-a", "2*a + -a"})
        EXPECT_FALSE(IsFullySimplified(ReadSum(answer))) << answer;
}

TEST(Goal, AnAnswerMatchesInAnyOrderAndWhereverItsSignStands)
{
    EXPECT_TRUE(Matches(ReadSum("b/-a + c"), ReadSum("c + -b/a")));
    // In turn: sign lost, fraction inverted, term missing, term doubled.
    for (const char* answer : {"b/a + c", "-a/b + c", "-b/a", "-b/a + c + c"})
        EXPECT_FALSE(Matches(ReadSum(answer), ReadSum("c + -b/a"))) << answer;
}

} // namespace
} // namespace Glimmerax::Levels
