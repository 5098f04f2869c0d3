/*
 * Finds a cheapest winning line by searching depth first under a budget that grows by one each
 * round. CanWin calls itself on the result of each legal move and collects the line on the way
 * back. WithDeckTurns then replays that line from the start and puts in the deck turns that a
 * player has to make.
 */
#include "levels/search/solver.h"

#include "levels/model/goal.h"
#include "levels/model/legal_moves.h"
#include "levels/search/moves_needed.h"

#include <unordered_map>

namespace Glimmerax::Levels {
namespace {

/// Depth-first search with a budget of moves, which drops a position as soon as it is sure to need more.
class Search {
public:
    explicit Search(const Puzzle& puzzle) : m_puzzle(puzzle) {}

    bool CanWin(const Equation& equation, int budget)
    {
        if (budget < 0 || HasGivenUp() || !FitsTheBoard(equation, m_puzzle.mostTerms))
            return false;
        // This comes before the moves are tried because the game ends here: an untidy answer is a
        // loss, even with budget to spare.
        if (const auto side = AnswerSide(equation))
            return IsFullySimplified(equation[*side]);
        if (const auto needed = MovesNeeded(equation, m_puzzle.rules); !needed || *needed > budget)
            return false;

        // Kept from round to round: a position that failed with 4 moves left is skipped with 3 but
        // searched again with 5.
        int& tried = m_largestBudgetTried.try_emplace(Fingerprint(equation), -1).first->second;
        if (tried >= budget)
            return false;
        // Set before going deeper, so that free moves leading back here with the same budget stop
        // at once.
        tried = budget;

        for (Move& move : LegalMoves(equation, m_puzzle.deck, m_puzzle.rules)) {
            if (CanWin(move.result, budget - move.cost)) {
                // The last move is stored first as the calls return, so each earlier one goes in
                // front.
                m_line.insert(m_line.begin(), std::move(move));
                return true;
            }
        }
        return false;
    }

    /// The moves, once `CanWin` has said yes.
    const std::vector<Move>& Line() const { return m_line; }

private:
    // Once the table is full every further call fails, and Solve runs out its rounds and returns
    // nothing.
    bool HasGivenUp() const { return m_largestBudgetTried.size() >= MostPositions; }

    const Puzzle& m_puzzle;
    std::unordered_map<std::string, int> m_largestBudgetTried;
    std::vector<Move> m_line;
};

/// The search takes whichever face of a deck card it likes; a player has to turn the card first.
Solution WithDeckTurns(const Puzzle& puzzle, const std::vector<Move>& line)
{
    Solution solution;
    std::vector<Card> faces = puzzle.deck;
    Equation equation = puzzle.start;
    for (const Move& move : line) {
        // A turned card stays turned, so a later play of the same face needs no second turn.
        if (move.fromDeck && faces[move.fromDeck->index] != move.fromDeck->value) {
            const DeckCard turned{move.fromDeck->index, faces[move.fromDeck->index]};
            solution.moves.push_back({.rule = Rule::TurnInDeck, .fromDeck = turned, .cost = 0, .result = equation});
            faces[turned.index] = move.fromDeck->value;
        }
        solution.moves.push_back(move);
        solution.count += move.cost;
        equation = move.result;
    }
    solution.answer = equation[AnswerSide(equation).value()];
    return solution;
}

} // namespace

std::optional<Solution> Solve(const Puzzle& puzzle)
{
    Search search{puzzle};
    // Budgets rise from 0, so the first win is also the cheapest.
    for (int budget = 0; budget <= MostMoves; ++budget)
        if (search.CanWin(puzzle.start, budget))
            return WithDeckTurns(puzzle, search.Line());
    return std::nullopt;
}

bool FitsTheBoard(const Equation& equation, std::size_t mostTerms)
{
    return std::ranges::all_of(Sides, [&](Side side) {
        return equation[side].size() <= mostTerms && std::ranges::all_of(equation[side], [](const Term& term) {
                   return term.Above().size() <= MostCardsInRow && term.Below().size() <= MostCardsInRow;
               });
    });
}

} // namespace Glimmerax::Levels
