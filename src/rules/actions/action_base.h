#pragma once

#include <memory>

namespace Glimmerax::Algebra::Core::Rules {

/// Something that moves, shows or changes on the board over time.
/// An action is started once, then stepped and drawn until either of the two answers false.
class ActionBase {
public:
    ActionBase() = default;
    ActionBase(const ActionBase&) = delete;
    ActionBase& operator=(const ActionBase&) = delete;
    virtual ~ActionBase() = default;

    virtual void StartAction() {}
    /// One fixed step. Returns whether the action is still running.
    virtual bool DoAction() { return true; }
    /// One drawing pass. Returns whether the action is still running.
    virtual bool OnGUI() { return true; }
    /// Cuts the action short. Only its own owner calls this, never the manager or a composite.
    virtual void EndAction() {}
};

using ActionPtr = std::shared_ptr<ActionBase>;

} // namespace Glimmerax::Algebra::Core::Rules
