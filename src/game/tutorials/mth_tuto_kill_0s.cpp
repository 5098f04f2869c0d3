/*
 * Runs the goal presentation first and then guides the player through removing two zeros. While
 * m_tutoGoal plays, the type GameRule holds the level still, and steps and drawing go to it. After
 * that WatchZeros looks at the left side in each step and replaces the text and arrows as zeros
 * vanish.
 */
#include "game/tutorials/mth_tuto_kill_0s.h"

namespace Glimmerax::Algebra {
namespace {

/// One zero lies to the left of this, the other to the right.
constexpr float BetweenTheZeros = 200;
constexpr float RequestDelay = 0.8f;

} // namespace

void MthTutoKill0s::StartAction()
{
    Clear();
    m_state = State::ShowMessage;
    m_type = Type::GameRule;
    m_tutoGoal.StartAction();
}

bool MthTutoKill0s::DoAction()
{
    switch (m_state) {
    case State::ShowMessage:
        if (!m_tutoGoal.DoAction()) {
            m_tutoGoal.EndAction();
            m_state = State::NoZeroKilled;
            PointAtZeros("TapTapIt", true, true, RequestDelay);
        }
        break;
    case State::NoZeroKilled:
    case State::OneZeroKilled:
        // Changing the type releases the level, so the zeros can be tapped. It happens in the step
        // after the presentation ends.
        m_type = Type::InGameInfo;
        WatchZeros();
        break;
    case State::TwoZeroKilled: break;
    }
    return true;
}

void MthTutoKill0s::WatchZeros()
{
    bool leftRemains = false;
    bool rightRemains = false;
    for (const auto& zero : Line().FindZeroesOnLeftSide()) {
        leftRemains |= zero->globalRect.x < BetweenTheZeros;
        rightRemains |= zero->globalRect.x > BetweenTheZeros;
    }

    if (!leftRemains && !rightRemains) {
        m_state = State::TwoZeroKilled;
        Clear();
        AddText("MthTutoKill0_2", {130, 250});
        Show();
    } else if (m_state == State::NoZeroKilled && leftRemains != rightRemains) {
        m_state = State::OneZeroKilled;
        PointAtZeros("TapIt", leftRemains, rightRemains, 0);
    }
}

void MthTutoKill0s::PointAtZeros(const char* textKey, bool left, bool right, float delay)
{
    Clear();
    AddText(textKey, {200, 140}, delay);
    if (right)
        AddArrow("fl02", {280, 200}, delay);
    if (left)
        AddArrow("fl02S0", {200, 200}, delay);
    Show();
}

bool MthTutoKill0s::OnGUI()
{
    return m_state == State::ShowMessage ? m_tutoGoal.OnGUI() : MthTutoTextArrow::OnGUI();
}

} // namespace Glimmerax::Algebra
