#pragma once

#include "tests/rules/random/dice.h"
#include "tests/rules/support/notation.h"

namespace Glimmerax::Tests {

/// A level with all rules on, made of so few different cards that many of them fit together. It has what the shipped
/// levels avoid: brackets, subtracted terms, zeros in the deck. The oracle's balance is one of its terms.
LevelText RandomLevel(Dice& dice);

} // namespace Glimmerax::Tests
