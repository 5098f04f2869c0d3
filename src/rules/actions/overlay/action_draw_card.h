#pragma once

#include "rules/actions/overlay/action_overlay.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Draws a card above the board, from an origin and at a zoom of its own.
class ActionDrawCard : public ActionOverlay {
public:
    ActionDrawCard(CardPtr card, Vector2 position, Vector2 zoom, float howLong)
        : ActionDrawCard(std::move(card), position, position, zoom, howLong)
    {}
    ActionDrawCard(CardPtr card, Vector2 from, Vector2 to, Vector2 zoom, float howLong)
        : ActionOverlay(from, to, howLong), m_card(std::move(card)), m_zoom(zoom)
    {}

protected:
    void Draw(Vector2 position) override { m_card->DrawCard(position, m_zoom); }

private:
    CardPtr m_card;
    Vector2 m_zoom;
};

} // namespace Glimmerax::Algebra::Core::Rules
