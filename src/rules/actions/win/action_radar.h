#pragma once

#include "equations/board.h"
#include "rules/actions/action_base.h"
#include "rules/actions/stopwatch.h"

#include <span>
#include <vector>

namespace Glimmerax::Algebra::Core::Rules {

/// A beam that sweeps round a point within its half of the board, to show whether anything else lies there.
/// It turns red, with a click, wherever it meets one of the rectangles that it was given.
class ActionRadar : public ActionBase {
public:
    /// Also forgets the rectangles.
    void SetCenter(Vector2 center, const Board& board);
    void SetLBlock(std::span<const Rect> rects);

    void StartAction() override;
    bool DoAction() override;
    bool OnGUI() override;
    void EndAction() override { m_isShown = false; }

private:
    /// The directions in which a rectangle lies, in radians. `to` may exceed π, so that the range never wraps.
    struct AngleBlock {
        bool Contains(float angle) const;

        float from;
        float to;
    };

    float GetAngle(Vector2 point) const;
    void UpdateHit(float degrees);

    Vector2 m_center;
    bool m_isOnLeftSide = false;
    std::vector<AngleBlock> m_blocks;
    bool m_isShown = false;
    bool m_hits = false;
    Stopwatch m_stopwatch;
};

} // namespace Glimmerax::Algebra::Core::Rules
