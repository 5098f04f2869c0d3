#pragma once

#include "equations/cards/card_group.h"

namespace Glimmerax::Algebra::Core {

/// A sum: a side of the equation, or a bracket inside a product.
class CardGroupAdd : public CardGroup {
public:
    static constexpr CardKind ExactKind = CardKind::Add;

    CardKind Kind() const override { return ExactKind; }
    CardPtr Clone() const override;

    /// Draws the terms in a row. The two sides are never drawn this way: their terms lie where the layout put them.
    void DrawCard(Vector2 where, Vector2 zoom) override;
    void Measure() override;
    void DrawEquation(Vector2 position) const override;
    Vector2 GetEquationSize() const override;
    void CheckBrackets() override;

    bool MustChangeType() const override { return Count() == 1; }
    /// The card that can stand for a sum of one term; null for any other sum.
    CardPtr ChangeType() override;
    CardPtr Negate() override;
    void ComputeNumbers() override;
    /// Replaces the number terms by their total at the end of the sum, or by nothing when that is 0.
    void ComputeNumbers_NoRecursion();
    void AddRemoveZero() override;
    /// Turns the first two numbers that cancel into one 0.
    bool SimplifyOneIdenticNumberInAdd() override;
};

} // namespace Glimmerax::Algebra::Core
