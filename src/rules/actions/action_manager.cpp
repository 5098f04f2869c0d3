/*
 * Keeps the running actions in the order they were added, steps them in Update and draws them in
 * OnGUI. An action leaves the list through Remove, which Update calls for those whose DoAction
 * answers false.
 */
#include "rules/actions/action_manager.h"

namespace Glimmerax::Algebra::Core::Rules {

void ActionManager::Add(ActionPtr action)
{
    m_actions.push_back(action);
    action->StartAction();
}

void ActionManager::Remove(const ActionBase& action)
{
    std::erase_if(m_actions, [&](const ActionPtr& running) { return running.get() == &action; });
}

void ActionManager::Remove(const std::type_info& type)
{
    std::erase_if(m_actions, [&](const ActionPtr& running) {
        // Compares the exact dynamic type, so objects of derived classes stay.
        const ActionBase& action = *running;
        return typeid(action) == type;
    });
}

// Both passes go by index and hold the action, because it may add to the list or clear it.
void ActionManager::Update()
{
    // Removal waits until the pass is over, so finished actions don't shift the indices. The held
    // pointers also keep each action valid if the list was cleared meanwhile.
    std::vector<ActionPtr> finished;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const ActionPtr action = m_actions[i];
        if (!action->DoAction())
            finished.push_back(action);
        onActionUpdated.Raise();
    }
    for (const auto& action : finished)
        Remove(*action);
}

void ActionManager::OnGUI()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const ActionPtr action = m_actions[i];
        action->OnGUI();
    }
}

} // namespace Glimmerax::Algebra::Core::Rules
