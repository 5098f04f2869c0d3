#pragma once

#include "equations/cards/card.h"
#include "rules/actions/action_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// An action on one card. Positions are those of the card's `localRect`.
class ActionCardBase : public ActionBase {
public:
    explicit ActionCardBase(CardPtr card = nullptr) : m_Card(std::move(card)) {}

    virtual void SetCard(CardPtr card) { m_Card = std::move(card); }
    const CardPtr& GetCard() const { return m_Card; }

protected:
    CardPtr m_Card;
};

} // namespace Glimmerax::Algebra::Core::Rules
