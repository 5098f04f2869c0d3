/*
 * Compares Solve with a plain exhaustive search, then pins down the order of its moves, the cases
 * without a solution and the limit on terms. The exhaustive search shares LegalMoves, AnswerSide
 * and IsFullySimplified with the tests' puzzles but uses no estimate, so it can vouch for the move
 * count that Solve reports.
 */
#include "levels/model/goal.h"
#include "levels/model/legal_moves.h"
#include "tests/levels/shorthand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Glimmerax::Levels {
namespace {

using namespace Shorthand;

/// Tries every move, with no estimate to cut the search short.
std::optional<int> FewestMovesByBruteForce(const Puzzle& puzzle, int mostMoves)
{
    // Keyed by cost so far, with equal costs allowed side by side. Taking the first entry each
    // time means that the first tidy answer is also the cheapest, as long as no move has a
    // negative cost.
    std::multimap<int, Equation> open{{0, puzzle.start}};
    std::set<std::string> seen;
    while (!open.empty()) {
        const auto entry = open.extract(open.begin());
        const Equation& equation = entry.mapped();
        // An equation that has an answer side is final: it is returned if simplified and otherwise
        // dropped, with no moves tried from it.
        if (const auto side = AnswerSide(equation)) {
            if (IsFullySimplified(equation[*side]))
                return entry.key();
        } else if (seen.insert(Fingerprint(equation)).second) {
            for (Move& move : LegalMoves(equation, puzzle.deck, puzzle.rules))
                if (entry.key() + move.cost <= mostMoves && FitsTheBoard(move.result, puzzle.mostTerms))
                    open.emplace(entry.key() + move.cost, std::move(move.result));
        }
    }
    return std::nullopt;
}

TEST(Solver, FindsAsShortALineAsBruteForce)
{
    // ReadSum splits at the slash before the stars, so a*b*x/a*b has a*b as its whole lower row.
    const struct {
        const char* equation;
        const char* deck;
        int count;
    } cases[] = {
        {"x + 0 = a + -a", "", 2}, {"b = x + a", "a", 3},    {"a*b*x/a*b = c", "", 3},
        {"-x/a = b", "a", 4},      {"a/x = 1", "x", 4},      {"-x + 2*x = a", "", 3},
        {"-1*x = 0", "x", 4},      {"2*3*x/6 = 1*4", "", 2}, {"x/2 = 0", "2", 3},
    };
    for (const auto& c : cases) {
        const Puzzle puzzle = ReadPuzzle(c.equation, c.deck);
        EXPECT_EQ(Solve(puzzle).value().count, c.count) << c.equation;
        // The expected count doubles as the limit, which keeps the search small and still exposes
        // a shorter line.
        EXPECT_EQ(FewestMovesByBruteForce(puzzle, c.count), c.count) << c.equation;
    }
}

TEST(Solver, TurnsTheDeckCardFirstAndFreesTheBoxLast)
{
    const Solution solution = Solve(ReadPuzzle("x + 2 = 6", "a 2")).value();
    std::vector<std::string> moves;
    moves.reserve(solution.moves.size());
    for (const Move& move : solution.moves)
        moves.push_back(ToString(move));

    // Positions count from 1. The right side is worked out before the last tap on the 0 leaves the
    // box alone.
    EXPECT_EQ(moves, (std::vector<std::string>{
                         "TurnInDeck: tap 2 (deck card 2)", "DeckToAdd: drag -2 (deck card 2) onto 2 (left term 2)",
                         "NaddNToN: drag 6 (right term 1) onto -2 (right term 2)", "Kill0: tap 0 (left term 2)"}));
    EXPECT_EQ(solution.count, 4);
    EXPECT_EQ(ToString(solution.answer), "4");
}

TEST(Solver, FindsNothingWhereNoTidyWinExists)
{
    // No card to take a away; no box left at all; won while a zero is still there.
    for (const char* equation : {"x + a = b", "x + a = x + b", "x + a + -x = x"}) {
        Puzzle puzzle{.start = ReadEquation(equation)};
        puzzle.rules.Add(Rule::Kill0);
        puzzle.rules.Add(Rule::XmXTo0);
        EXPECT_FALSE(Solve(puzzle)) << equation;
    }
}

TEST(Solver, KeepsWithinTheRoomOnTheBoard)
{
    // DeckToAdd leaves a 0 when a card lands on its opposite, so XmXTo0 is not needed. The right
    // side grows to b + c + d + e + -a, five terms, which a limit of 4 rules out.
    Puzzle puzzle{.start = ReadEquation("x + a = b + c + d + e"), .deck = {ReadCard("-a")}};
    puzzle.rules.Add(Rule::DeckToAdd);
    puzzle.rules.Add(Rule::Kill0);
    EXPECT_TRUE(Solve(puzzle));
    puzzle.mostTerms = 4;
    EXPECT_FALSE(Solve(puzzle));
}

} // namespace
} // namespace Glimmerax::Levels
