#pragma once

#include "equations/cards/card.h"

namespace Glimmerax::Algebra::Core {

class CardElementNumber;

/// A card that holds an ordered list of cards, each with a flag.
class CardGroup : public Card {
public:
    struct EquationGroupElement {
        /// Throws on a null card.
        EquationGroupElement(bool positive, CardPtr card);
        EquationGroupElement Clone() const;

        bool positive; ///< In a sum, added rather than subtracted; in a product, numerator rather than denominator.
        CardPtr card;
    };

    struct NumberElement {
        std::shared_ptr<CardElementNumber> card;
        bool positive;
    };

    static constexpr CardKind ExactKind = CardKind::Group;

    CardGroup();

    CardKind Kind() const override { return ExactKind; }
    bool IsAGroup() const override { return true; }
    CardPtr Clone() const override;

    /// Appends the card, or puts it first, and becomes its parent.
    void Add(CardPtr card, bool positive = true, bool onLeft = false);
    void Clear() { elements.clear(); }
    void RemoveChild(const Card& card) override;
    void ReplaceChild(const Card& oldOne, CardPtr newOne) override;
    void ComputeParenthood(Card* newParent) override;

    int Count() const { return static_cast<int>(elements.size()); }
    const CardPtr& Get(int which) const;
    bool IsPositiv(int which) const;
    /// The element that holds this very card, or null.
    EquationGroupElement* FindElement(const Card& card);
    const EquationGroupElement* FindElement(const Card& card) const;
    bool CardIsInGroup(const Card& card) const;
    bool CardIsPositiv(const Card& card) const;
    /// The number of elements with that flag.
    int CountPositiv(bool isPositive = true) const;
    int CountNegativ() const { return CountPositiv(false); }
    CardPtr GetLastPositiv() const;
    CardPtr GetLastNegativ() const;
    std::vector<Rect> GetLRectVisible() const;
    /// The direct elements that are number cards, in order.
    std::vector<NumberElement> Numbers() const;

    int CountElt() const override;
    using Card::CountCard;
    void CountCard(std::vector<CardPtr>& cards, const Card& card) override;
    /// The number of direct elements of exactly that kind.
    int CountCard(CardKind kind) const;
    /// Same kind, and identical elements in the same order.
    bool IsIdentical(const Card& card) const override;

    CardPtr FindCardAtPos(Vector2 position, float zoom) override;
    /// Gives the group itself for a point that is nearer to its rectangle than to any element.
    CardPtr FindNearestCardAtPos(float& minDistance, Vector2 position) override;
    /// The same search among the elements alone. Of equally near ones the last wins.
    CardPtr FindNearestElementAtPos(float& minDistance, Vector2 position) const;

    void DrawCard(Vector2 where, Vector2 zoom) override;
    /// A group has no separate shadow and face, so as a factor it is drawn whole with the faces.
    void DrawCardOnly(Vector2 where, Vector2 zoom) override { DrawCard(where, zoom); }
    void SetPhantom(bool phantom) override;
    void ReloadTex() override { ForEachCard(&Card::ReloadTex); }
    void CheckBrackets() override { ForEachCard(&Card::CheckBrackets); }

    void AddRemoveZero() override { ForEachCard(&Card::AddRemoveZero); }
    void MultRemoveOne() override { ForEachCard(&Card::MultRemoveOne); }
    void SimplifyIdenticalNumbersInAdd() override;
    void SimplifyIdenticalNumbersInMult() override;
    virtual bool SimplifyOneIdenticNumberInAdd() { return false; }
    virtual bool SimplifyOneIdenticNumberInMult() { return false; }

    std::vector<EquationGroupElement> elements;

protected:
    void ForEachCard(void (Card::*operation)());
    /// Gives `clone` this group's graphic information and clones of its elements.
    CardPtr FillClone(std::shared_ptr<CardGroup> clone) const;
    /// Removes every number card of that value.
    void RemoveNumbers(float value);
    /// Sets `showBracket` on the elements of that kind which hold more than one plain card.
    void BracketCompoundElements(CardKind kind);
};

/// The cards that the player may bring onto the board. The level draws them one by one.
class CardGroupDeck : public CardGroup {
public:
    static constexpr CardKind ExactKind = CardKind::Deck;

    CardKind Kind() const override { return ExactKind; }
    void DrawCard(Vector2 /*where*/, Vector2 /*zoom*/) override {}
};

} // namespace Glimmerax::Algebra::Core
