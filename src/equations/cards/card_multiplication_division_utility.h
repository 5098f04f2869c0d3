#pragma once

#include "equations/cards/card.h"
#include "equations/notation/card_prototype.h"

/// Draws the multiply dots and fraction bars of products, in the style of the running level.
namespace Glimmerax::Algebra::Core::CardMultiplicationDivisionUtility {

/// The gap between a numerator row and a denominator row.
inline constexpr float InterBarre = 12;

void ChooseMultAndDivTexture(CardPrototype::CardType cardType);
bool CanDrawMultiplyButton();
bool CanDrawDivisionBar();
/// Draws the dot between two visible card rectangles and returns where, in reference units.
Rect DrawMultiplyButtonBetween(const Rect& left, const Rect& right, Vector2 zoomGlobal);
void DrawDivisionBarBetween(const Rect& numerator, const Rect& denominator, Vector2 zoomGlobal);

} // namespace Glimmerax::Algebra::Core::CardMultiplicationDivisionUtility
