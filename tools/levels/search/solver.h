#pragma once

#include "levels/model/move.h"

namespace Glimmerax::Levels {

/// More terms than this on a side would not fit the board, or its line when the equation is written in line.
constexpr std::size_t MostTerms = 6;
constexpr std::size_t MostTermsInLine = 4;

/// What a player is given.
struct Puzzle {
    Equation start;
    std::vector<Card> deck;
    RuleSet rules;
    std::size_t mostTerms = MostTerms;
};

struct Solution {
    /// In playing order, with the free ones: turning a deck card and multiplying numbers.
    std::vector<Move> moves;
    /// What the move counter shows at the end.
    int count = 0;
    Sum answer;
};

/// The bounds of the search, besides `Puzzle::mostTerms`. Within them it is exhaustive.
constexpr int MostMoves = 15;
constexpr std::size_t MostCardsInRow = 4;
constexpr std::size_t MostPositions = 200'000;

/// A line with the fewest moves that wins fully simplified, or nothing when there is none within the bounds.
std::optional<Solution> Solve(const Puzzle& puzzle);

/// Whether every side and every product is within the bounds.
bool FitsTheBoard(const Equation& equation, std::size_t mostTerms);

} // namespace Glimmerax::Levels
