#pragma once

#include "equations/cards/card_group.h"

/// The pass that brings a tree back to its canonical shape after a move. It never changes the tree's value.
/// Each step needs fresh parent links, and tells whether it changed anything.
namespace Glimmerax::Algebra::Core::CardFunc {

/// A sum of one added term gives way to that term.
bool SimplifyOnlyAdd(CardPtr card);
/// The terms of nested sums move to the end of this one.
bool SimplifyAddAdd(const CardPtr& card);
/// A product of one numerator gives way to that factor.
bool SimplifyOnlyMult(CardPtr card);
/// The factors of nested products move to the end of this one.
bool SimplifyMultMult(const CardPtr& card);
/// Numerators move before denominators.
bool ReorderMult(const CardPtr& card);
/// The five steps above, on one card.
bool DoAllSimplification(CardPtr card);
/// The five steps on everything below the group, until nothing changes.
bool DoAllSimplificationRecursive(CardGroup& group);

/// Adds the numbers of a sum into the first of them. Not part of the pass: that is the player's job.
bool SimplifyAddNum(const CardPtr& card);

/// Resets the positions of the factors in a side's terms, so that each product lays them out in its rows.
void SetLocalTo0(const CardPtr& side);
/// Resets the positions of a group's own elements, and of those at every second level below.
void SetChildTo0(const CardPtr& card);

} // namespace Glimmerax::Algebra::Core::CardFunc
