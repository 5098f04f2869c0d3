#pragma once

#include "rules/actions/composite_actions.h"

#include <string>

namespace Glimmerax::Algebra::Core::Rules {

/// Keeps the player's gestures away from the moment it is made until it is stepped or dropped.
/// A rule puts one at the end of its series, so that the level commits the move only once it is whole.
class ActionBlockInput : public ActionBase {
public:
    /// The name shows in the developer overlay.
    explicit ActionBlockInput(const std::string& name);
    ~ActionBlockInput() override;

    bool DoAction() override;

    static bool IsBlockedInput() { return !IsUnblockedInput(); }
    static bool IsUnblockedInput();
    /// Lifts every block. Finding one is an error, and is logged.
    static void ForceUnblockInput();
    static void ForceBlockInput();

private:
    int m_debugId;
    std::string m_name;
    bool m_hasRun = false;
};

/// Ends the series with a block. It is lifted only after the board has been drawn once more, because the layout that
/// follows a move starts from where the cards were last drawn.
void BlockInputUntilEndOf(ActionSerie& series, const std::string& name);

} // namespace Glimmerax::Algebra::Core::Rules
