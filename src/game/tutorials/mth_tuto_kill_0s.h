#pragma once

#include "game/tutorials/mth_tuto_goal.h"

namespace Glimmerax::Algebra {

/// Opens the very first level: the presentation of the goal, and then the request to tap two zeros away.
class MthTutoKill0s : public MthTutoTextArrow {
public:
    using MthTutoTextArrow::MthTutoTextArrow;

    void StartAction() override;
    bool DoAction() override;
    bool OnGUI() override;

private:
    enum class State { ShowMessage, NoZeroKilled, OneZeroKilled, TwoZeroKilled };

    void WatchZeros();
    void PointAtZeros(const char* textKey, bool left, bool right, float delay);

    State m_state = State::ShowMessage;
    MthTutoGoal m_tutoGoal{m_scene};
};

} // namespace Glimmerax::Algebra
