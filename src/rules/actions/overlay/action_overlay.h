#pragma once

#include "equations/cards/card.h"
#include "rules/actions/action_base.h"
#include "rules/actions/stopwatch.h"

#include <vector>

namespace Glimmerax::Algebra::Core::Rules {

/// A key frame: where an overlay is and how opaque, that many seconds after its start.
struct PosTarget {
    Vector2 m_P;
    float m_Time = 0;
    float m_Alpha = 1;
};

/// Draws something over the board for a while, moving and fading it evenly from one key frame to the next.
class ActionOverlay : public ActionBase {
public:
    /// Stands for the colour that the canvas is drawing in.
    static constexpr Color CurrentColor{0, 0, 0, 0};

    void StartAction() override;
    bool DoAction() override;
    bool OnGUI() override;

    void SetStartingPos(Vector2 position) { m_LPosTarget.front() = {position, 0, 1}; }

    /// At first one key for the start and one for the end. They may be changed until the action starts.
    std::vector<PosTarget> m_LPosTarget;

protected:
    ActionOverlay(Vector2 from, Vector2 to, float howLong, Color color = CurrentColor);

    /// The canvas has the overlay's colour and opacity, and is put back afterwards.
    virtual void Draw(Vector2 position) = 0;
    void SetFade(float startAlpha, float endAlpha);
    float Elapsed() const { return m_stopwatch.Elapsed(); }

private:
    PosTarget KeyAt(float time) const;

    float m_howLong;
    Color m_color;
    Stopwatch m_stopwatch;
    PosTarget m_current;
};

} // namespace Glimmerax::Algebra::Core::Rules
