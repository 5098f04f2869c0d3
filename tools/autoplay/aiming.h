#pragma once

#include "rules/level.h"

#include <vector>

namespace Glimmerax::Autoplay {

using Algebra::Core::CardPtr;
using Algebra::Core::Rules::ILevel;
using Algebra::Core::Rules::Side;
using Engine::Rect;
using Engine::Vector2;

/// A point at which the game finds that very card: its middle if possible, the rim for a product. Nothing when other
/// cards cover it.
std::optional<Vector2> GripPoint(const ILevel& level, const CardPtr& card);

/// Points in and around the rectangle, from its middle outwards.
std::vector<Vector2> PointsAround(const Rect& rect);

/// Points of a half of the board, those with the most room around them first.
std::vector<Vector2> FreePoints(const ILevel& level, Side side);

/// The leaves at or below a card, in the order of the tree.
std::vector<CardPtr> LeavesOf(const CardPtr& card);

} // namespace Glimmerax::Autoplay
