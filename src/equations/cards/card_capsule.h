#pragma once

#include "equations/cards/card.h"

namespace Glimmerax::Algebra::Core {

/// Holds a card's place in its group while the card flips, so that its neighbours keep still.
class CardCapsule : public Card {
public:
    static constexpr CardKind ExactKind = CardKind::Capsule;

    /// Puts a new capsule in the card's place. The card keeps its link to the group.
    static std::shared_ptr<CardCapsule> Wrap(CardPtr card);
    /// Puts the card back.
    void Destroy();

    CardKind Kind() const override { return ExactKind; }
    /// A clone of the card inside: no flip would ever unwrap a copy of the capsule.
    CardPtr Clone() const override { return card->Clone(); }
    void DrawShadow(Vector2 where, Vector2 zoom) override { card->DrawShadow(where, zoom); }
    void DrawCardOnly(Vector2 where, Vector2 zoom) override { card->DrawCardOnly(where, zoom); }
    void DrawCard(Vector2 where, Vector2 zoom) override { card->DrawCard(where, zoom); }

    CardPtr card;
};

} // namespace Glimmerax::Algebra::Core
