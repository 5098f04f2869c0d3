#pragma once

#include "equations/cards/card_group.h"
#include "equations/layout/moving_rect.h"

#include <span>

namespace Glimmerax::Algebra::Core {

/// Where a term should lie, and how large.
struct CardPlacement {
    CardPtr card;
    Vector2 position;
    Vector2 scale;
};

/// Spreads the terms of one side over its half of the board, shrinking them where they do not fit.
/// It starts from where the cards were last drawn, so that they move as little as possible, and moves nothing itself.
class DisplayManager {
public:
    void SetBoardAndEquation(const Rect& board, const CardGroup& side);
    /// Keeps the cards, as they are drawn, from under that part of the screen.
    void AddObstacle(const Rect& obstacle);
    void ComputeDisplay(bool leftSide);
    /// The result, one entry for every term.
    std::vector<CardPlacement> GetPlacements() const;
    /// Shows the solver's rectangles, for debugging.
    void DrawDebug() const;

    /// The point of a coarse grid over the area that lies farthest from the rectangles and from the area's edges.
    static Vector2 FindFurtherPosition(std::span<const Rect> rects, const Rect& area);

private:
    void ComputeOneDpl();
    void ComputeDplForLine(bool leftSide);

    Rect m_board{};
    float m_minGap = 0; ///< The margin that each moving rectangle has around its card.
    std::vector<Rect> m_obstacles;
    std::vector<MovingRect> m_movingRects;
};

} // namespace Glimmerax::Algebra::Core
