#pragma once

#include "equations/cards/card.h"

namespace Glimmerax::Algebra::Core {

/// A term during the layout: a rectangle that the board's edges and its neighbours push about.
class MovingRect {
public:
    /// The room that a rectangle keeps from its neighbours.
    static constexpr float CardMinGap = 25;

    MovingRect(CardPtr term, float margin);

    void ResetInfluence();
    void AddBoardInfluence(const Rect& board);
    /// `isAfterInList` decides who gives way when the two centres coincide.
    void AddCardInfluence(const Rect& neighbour, bool isAfterInList);
    /// Follows the pushes: shrinks when squeezed from two sides, and regrows when free.
    void DoMove(float alphaMove, float alphaZoom);
    /// Shrinks and shifts the rectangle as far as it takes to lie in the area.
    void KeepInside(const Rect& area);

    Rect rect;
    CardPtr card;
    Vector2 originalSize; ///< The rectangle's size at scale 1.

private:
    /// The pushes along one axis.
    struct Influence {
        float forward = 0;
        float backward = 0;
    };

    Influence m_horizontal;
    Influence m_vertical;
};

} // namespace Glimmerax::Algebra::Core
