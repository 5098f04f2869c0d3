#pragma once

#include "rules/actions/action_base.h"

#include <optional>
#include <vector>

namespace Glimmerax::Algebra::Core::Rules {

/// An action that is made of others.
class ActionComposite : public ActionBase {
public:
    /// Appends an action without starting it.
    virtual void AddAction(ActionPtr action) = 0;

    /// Appends a new action and returns it, so that it can be adjusted or filled.
    template <typename T, typename... Args>
    T& Add(Args&&... args)
    {
        auto action = std::make_shared<T>(std::forward<Args>(args)...);
        AddAction(action);
        return *action;
    }

    bool DoAction() override { return Advance(&ActionBase::DoAction); }
    bool OnGUI() override { return Advance(&ActionBase::OnGUI); }

protected:
    using Pass = bool (ActionBase::*)();

    /// Passes a step or a drawing pass on to the running actions. Returns whether any is left.
    virtual bool Advance(Pass pass) = 0;
};

/// Plays its actions one after another, once. The next one starts in the very call in which its forerunner finishes.
class ActionSerie : public ActionComposite {
public:
    void AddAction(ActionPtr action) override { m_actions.push_back(std::move(action)); }
    void RemoveAllAction();
    void RemoveLastAction();
    bool IsRunning() const { return m_current.has_value(); }

    void StartAction() override;

protected:
    bool Advance(Pass pass) override;

private:
    std::vector<ActionPtr> m_actions;
    std::optional<std::size_t> m_current;
};

/// Plays its actions side by side, until the last has finished.
class ActionParallel : public ActionComposite {
public:
    void AddAction(ActionPtr action) override { m_actions.push_back({std::move(action)}); }

    void StartAction() override;

protected:
    bool Advance(Pass pass) override;

private:
    struct Entry {
        ActionPtr action;
        bool finished = false;
    };

    std::vector<Entry> m_actions;
};

/// A series that lingers: its actions play once, and it finishes when it has found itself at its end that many times.
class ActionLoop : public ActionSerie {
public:
    explicit ActionLoop(int loopCount) : m_loopCount(loopCount) {}

    void StartAction() override;

protected:
    bool Advance(Pass pass) override;

private:
    int m_loopCount;
    int m_currentLoop = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
