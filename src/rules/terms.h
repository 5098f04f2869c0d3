#pragma once

#include "equations/cards.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Whether the card is a term that its sum subtracts. Its value then counts with the other sign.
bool IsSubtracted(const Card& card);

/// Whether the leaf and the term add up to nothing, each with the sign that its sum gives it.
/// Stricter than the cards' own comparison, which takes (−x)·x for the opposite of x.
bool CancelsOut(const Card& leaf, const Card& term);

/// The product of which the card is a factor, or null.
std::shared_ptr<CardGroupMult> ProductOf(const CardPtr& card);

/// A copy of the card, at the usual size and without a position, ready to take its place in a product.
CardPtr CloneAsFactor(const Card& card);

} // namespace Glimmerax::Algebra::Core::Rules
