#pragma once

#include "engine/event.h"
#include "rules/actions/action_base.h"

#include <typeinfo>
#include <vector>

namespace Glimmerax::Algebra::Core::Rules {

/// Runs the actions of the play scene side by side, each until its step reports that it has finished.
class ActionManager {
public:
    /// Starts the action at once. One that is added during a pass takes part in that pass.
    void Add(ActionPtr action);
    template <typename T, typename... Args>
    void Add(Args&&... args)
    {
        Add(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // These drop actions as they are, without ending them.
    void Remove(const ActionBase& action);
    /// Every action of exactly that class.
    void Remove(const std::type_info& type);
    /// Every action, and with them the input blocks that they hold.
    void Clear() { m_actions.clear(); }

    bool IsIdle() const { return m_actions.empty(); }

    /// Steps every action; to be called once per fixed step.
    void Update();
    void OnGUI();
    /// Drops the handlers of `onActionUpdated`.
    void Dispose() { onActionUpdated.Clear(); }

    /// Raised after each single action's step, which may have edited the card tree.
    Engine::Event<> onActionUpdated;

private:
    std::vector<ActionPtr> m_actions;
};

} // namespace Glimmerax::Algebra::Core::Rules
