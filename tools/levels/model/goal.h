#pragma once

#include "levels/model/equation.h"

#include <optional>

namespace Glimmerax::Levels {

/// The side opposite the box, once the only box stands alone and face up. The game ends there and then, tidy or not.
std::optional<Side> AnswerSide(const Equation& equation);

/// Written as a teacher would leave it: like terms gathered, fractions in lowest terms, one number at most in a row,
/// and no 0 or 1 that could go. Where a minus sign stands does not matter.
bool IsFullySimplified(const Sum& answer);

/// Whether the game awards its simplification star for a fully simplified answer.
bool Matches(const Sum& answer, const Sum& bestSolution);

} // namespace Glimmerax::Levels
