#pragma once

#include "equations/cards/card.h"
#include "rules/actions/action_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// The hand that carries a deck card in a demonstration, moving its fingertip from one point to another.
ActionPtr MoveHand(Vector2 from, Vector2 to, float howLong);

/// Where the hand holds a card that has its top left corner at that position.
Vector2 GripOn(Vector2 cardPosition);

} // namespace Glimmerax::Algebra::Core::Rules
