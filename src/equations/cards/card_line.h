#pragma once

#include "equations/cards/card_element.h"
#include "equations/cards/card_group_add.h"
#include "equations/cards/card_group_mult.h"

namespace Glimmerax::Algebra::Core {

/// An equation: the root of a card tree, with a sum on either side.
class CardLine : public Card {
public:
    static constexpr CardKind ExactKind = CardKind::Line;

    /// A line over the two sums, with every parent link set.
    static std::shared_ptr<CardLine> Create(std::shared_ptr<CardGroupAdd> left, std::shared_ptr<CardGroupAdd> right);

    CardKind Kind() const override { return ExactKind; }
    CardPtr Clone() const override { return CloneLine(); }
    std::shared_ptr<CardLine> CloneLine() const;
    std::string ToString() const override;

    void ComputeParenthood(Card* newParent) override;
    void SetPhantom(bool phantom) override;
    bool IsIdentical(const Card& card) const override;

    /// `position` is that of the equal sign's middle.
    void DrawEquation(Vector2 position) const override;
    Vector2 GetEquationSize() const override;
    void CheckBrackets() override { showBracket = false; }

    // What the tutorials ask in order to choose a hint

    bool HasGroupOnLeftSideOneUnder() const;
    /// The number of numerator (or denominator) factors in the left side's products.
    int CountNbOverUnderInGroupOnLeftSide(bool positive) const;
    std::shared_ptr<CardGroupMult> FindGroupMultOnLeftSide() const;
    std::vector<std::shared_ptr<CardElementNumber>> FindZeroesOnLeftSide() const;
    int CountGroupMultOnRightSide() const;
    int CountGroupMultWithGauffreOnRightSide() const;

    std::shared_ptr<CardGroupAdd> m_LeftSide = std::make_shared<CardGroupAdd>();
    std::shared_ptr<CardGroupAdd> m_RightSide = std::make_shared<CardGroupAdd>();
};

} // namespace Glimmerax::Algebra::Core
