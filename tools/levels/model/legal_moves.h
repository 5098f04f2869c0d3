#pragma once

#include "levels/model/move.h"

namespace Glimmerax::Levels {

/// Every move that changes the equation, those that tidy up first. This is a second statement of the game's rules and
/// shares no code with them, so that each checks the other.
///
/// A deck card is offered on both faces when it can be turned. Two things that the game allows are left out, because
/// no level should depend on them: dropping a card on the thin rim of a product that is its opposite, and turning a
/// factor whose partner is decided by the order of the factors.
std::vector<Move> LegalMoves(const Equation& equation, const std::vector<Card>& deck, const RuleSet& rules);

} // namespace Glimmerax::Levels
