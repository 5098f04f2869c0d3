/*
 * Runs lists of actions in turn or side by side. Steps and drawing passes go through the same
 * Advance, so an action that returns false in either one counts as finished.
 */
#include "rules/actions/composite_actions.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

void ActionSerie::RemoveAllAction()
{
    m_actions.clear();
    m_current.reset();
}

void ActionSerie::RemoveLastAction()
{
    if (!m_actions.empty())
        m_actions.pop_back();
    // An empty m_current compares as less than any index, so a series that is not running is
    // unaffected.
    if (m_current >= m_actions.size())
        m_current.reset();
}

void ActionSerie::StartAction()
{
    if (m_actions.empty())
        return;
    m_current = 0;
    m_actions.front()->StartAction();
}

bool ActionSerie::Advance(Pass pass)
{
    if (!m_current)
        return false;
    // This copy keeps the action alive if it clears its own series during the call, which is also
    // why m_current is checked again below.
    const ActionPtr action = m_actions[*m_current];
    if ((*action.*pass)())
        return true;

    if (!m_current || ++*m_current >= m_actions.size()) {
        RemoveAllAction();
        return false;
    }
    m_actions[*m_current]->StartAction();
    return true;
}

void ActionParallel::StartAction()
{
    for (const auto& entry : m_actions)
        entry.action->StartAction();
}

bool ActionParallel::Advance(Pass pass)
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_actions[i].finished && !(*m_actions[i].action.*pass)())
            m_actions[i].finished = true;
    }
    // True for an empty list, so a parallel without actions finishes in its first pass.
    return !std::ranges::all_of(m_actions, &Entry::finished);
}

void ActionLoop::StartAction()
{
    ActionSerie::StartAction();
    m_currentLoop = 0;
}

bool ActionLoop::Advance(Pass pass)
{
    // Counts only once the series has ended. With a loopCount of 3, the call that ends it counts
    // as the first and the action finishes two calls later, steps and drawing passes alike.
    return ActionSerie::Advance(pass) || ++m_currentLoop < m_loopCount;
}

} // namespace Glimmerax::Algebra::Core::Rules
