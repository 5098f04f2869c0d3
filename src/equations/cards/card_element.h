#pragma once

#include "equations/cards/card.h"
#include "equations/notation/card_prototype.h"

namespace Glimmerax::Algebra::Core {

/// A leaf card with a picture: the box "x", a letter or a marker. Its text starts with "-" when its back face shows.
class CardElementString : public Card {
public:
    static constexpr CardKind ExactKind = CardKind::String;

    /// Throws when the catalogue has no such card in that style.
    CardElementString(std::string value, CardPrototype::CardType type);

    CardKind Kind() const override { return ExactKind; }
    CardPtr Clone() const override;

    const std::string& Text() const { return m_value; }
    CardPrototype::CardType Type() const { return m_type; }
    /// Takes the face, picture, size and offsets of that value. Throws, changing nothing, when there is no such card.
    void SetValue(std::string value);
    /// Whether this is the placeholder that a guided move leaves where the deck card must go.
    bool IsGauffre() const;
    bool IsSameCardType(const CardElementString& other) const { return m_type == other.m_type; }
    /// Whether the two texts differ by a leading "-" alone, whatever the styles.
    bool IsOppositeValue_LL(const CardElementString& other) const;

    void DrawShadow(Vector2 where, Vector2 zoom) override;
    void DrawCardOnly(Vector2 where, Vector2 zoom) override;
    void ReloadTex() override;
    void DrawEquation(Vector2 position) const override;
    Vector2 GetEquationSize() const override;

    bool IsIdentical(const Card& card) const override;
    bool IsSameValue(const Card& card) const override { return IsIdentical(card); }
    bool IsOppositeValue(const Card& card) const override;
    ComparedAbsoluteValue CompareAbsoluteValue(const Card& card) const override;
    int CountElt() const override { return 1; }
    using Card::CountCard;
    void CountCard(std::vector<CardPtr>& cards, const Card& card) override;

    void Turn() override;
    /// A new product −1·x; this leaf stays as it is.
    CardPtr Negate() override;

    /// Tint of the face. With alpha 0 the card still records its rectangle and shows its halo.
    Color m_Color{1, 1, 1, 1};

private:
    std::string m_value;
    CardPrototype::CardType m_type;
    CardPrototype* m_prototype = nullptr;
};

/// A leaf card that holds a number.
class CardElementNumber : public CardElementString {
public:
    static constexpr CardKind ExactKind = CardKind::Number;

    /// Throws unless `HasCardFor(value)`.
    CardElementNumber(float value, CardPrototype::CardType type);

    /// Whether the catalogue has a card for the number: the whole numbers from −9 to 9.
    static bool HasCardFor(float value);

    CardKind Kind() const override { return ExactKind; }
    CardPtr Clone() const override;

    float Value() const { return m_number; }
    void SetValue(float value);

    void Turn() override;
    CardPtr Negate() override;

private:
    float m_number;
};

/// Whether the card is a number card of that value.
bool IsNumber(const Card& card, float value);

} // namespace Glimmerax::Algebra::Core
