#pragma once

#include "engine/json.h"
#include "equations/cards.h"

#include <string>
#include <string_view>
#include <vector>

namespace Glimmerax::Tests {

// Tests write equations as on paper: "2*x/a*b + -c - 3*(d + 1) = 0". Everything after a stroke is below the bar, a "-"
// on a card is its back face, and a "-" that stands apart subtracts a term.

using CardStyle = Algebra::Core::CardPrototype::CardType;

struct LevelText {
    std::string equation;
    /// Names of automatic rules; "DeckToAdd:guided" for a guided one.
    std::vector<std::string> rules;
    std::vector<std::string> deck = {};
    int bestCount = 0;
    std::string bestSolution = {};
};

/// The level as a chapter file would hold it.
Engine::Json ToLevelConfig(const LevelText& level, CardStyle style, bool inLine);

/// A placeholder reads "?", an open slot "_", and any other card that is no part of an equation "#".
std::string Describe(const Algebra::Core::Card& card);

} // namespace Glimmerax::Tests
