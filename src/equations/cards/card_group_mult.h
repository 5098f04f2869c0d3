#pragma once

#include "equations/cards/card_group.h"

#include <array>

namespace Glimmerax::Algebra::Core {

class CardElementString;

/// A product or fraction: a row of numerator factors over a row of denominator factors.
class CardGroupMult : public CardGroup {
public:
    static constexpr CardKind ExactKind = CardKind::Mult;
    static constexpr int NumeratorRow = 0;
    static constexpr int DenominatorRow = 1;

    template <typename T>
    using PerRow = std::array<T, 2>;

    CardKind Kind() const override { return ExactKind; }
    CardPtr Clone() const override;
    std::string ToString() const override;

    /// Sorts the factors into `m_LNumDen`. Every draw does so.
    void ComputeLNumDen();
    /// Whether the card is the first of its row.
    bool CardIsOnTheLeft(const Card& card) const;
    bool HasGauffre() const;
    using CardGroup::CountCard;
    /// The number of factors identical to the card, those of nested products included.
    int CountCard(const Card& card) const;

    bool IsSameValue(const Card& card) const override { return IsIdentical(card); }
    ComparedAbsoluteValue CompareAbsoluteValue(const Card& card) const override;
    /// Against a leaf. Lenient: x·x passes for x, and so does x over anything.
    ComparedAbsoluteValue CompareAbsoluteValue_LL(const CardElementString& leaf) const;
    /// One direction only: whether every factor of `other` but ±1 has its match here.
    ComparedAbsoluteValue CompareAbsoluteValue_LL(const CardGroupMult& other) const;
    /// Whether this product, known to equal a term of the best solution, is also as short as that term.
    bool VerifyGoodSolution(const Card& bestSolution) const;

    /// Computes `m_LRInter` from the rectangles of the last draw.
    void ComputeLRectInter();
    /// The element index at which a factor dropped on that slot goes, or −1 when the row has no such slot.
    int FindRectInter(int row, const Rect& slot) const;
    bool InterIsOnBorder(int row, const Rect& slot) const;

    void DrawCard(Vector2 where, Vector2 zoom) override;
    void Measure() override;
    void DrawEquation(Vector2 position) const override;
    Vector2 GetEquationSize() const override;
    void CheckBrackets() override;

    CardPtr Negate() override;
    void Invert() override;
    /// Replaces the number factors by their product at the end of the numerator, or by nothing when that is 1.
    void ComputeNumbers() override;
    void MultRemoveOne() override;
    /// Turns the first number that stands in both rows into one 1.
    bool SimplifyOneIdenticNumberInMult() override;
    /// Puts the factors of the nested product at that index in its place.
    void RemoveMultChild(int childNumber);
    /// Does so for every nested product.
    void MultRemoveChildMult();

    // As of the last draw
    PerRow<std::vector<CardPtr>> m_LNumDen; ///< The factors.
    PerRow<std::vector<Rect>> m_LRect;      ///< Their visible rectangles.
    Rect m_RNum{};                          ///< The numerator row.
    Rect m_RDen{};                          ///< The denominator row.

    /// Where a deck card can be dropped: before each factor and after the last.
    PerRow<std::vector<Rect>> m_LRInter;

private:
    void DrawDotsAndBar() const;
    void DrawALineOfNumber(bool positive, Vector2 where) const;
    Vector2 GetOneSideSize(bool positive) const;
};

} // namespace Glimmerax::Algebra::Core
