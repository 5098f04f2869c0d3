#pragma once

#include "levels/model/equation.h"
#include "levels/model/rule.h"

#include <optional>

namespace Glimmerax::Levels {

/// A number of moves below which the equation cannot be won fully simplified, or nothing when it cannot be won at
/// all. The search stays optimal only as long as this never overestimates.
///
/// No move changes the difference of the two sides, except to multiply it by a card. That difference therefore tells
/// what the deck must still add, multiply and divide by, how many terms will be left, and what each of them must
/// cancel. Every move does only one of these things, so their counts add up.
std::optional<int> MovesNeeded(const Equation& equation, const RuleSet& rules);

} // namespace Glimmerax::Levels
