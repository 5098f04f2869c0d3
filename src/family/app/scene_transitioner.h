#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/family.h"

#include <functional>

/// The family scene transition: the cover shows within 350 ms, the work runs, an optional pause, and the cover goes
/// within 300 ms. It outlasts the scene loads of its work.
namespace Family::SceneTransitioner {

using Work = std::function<Engine::Task<>(Engine::CancellationToken)>;

inline constexpr const char* Screen = "Screens/Family/SceneTransitioner";
inline constexpr float IntroSeconds = 0.35f;
inline constexpr float OutroSeconds = 0.3f;

/// Ends when the work has; the pause and the uncovering go on after. When the work fails, the cover goes at once,
/// the family is told that something went wrong, and the task fails with the work's failure. A cancelled work counts
/// as done.
Engine::Task<> Run(Work work, float pause, bool useGenericAnimation);
/// The same, for a caller that does not wait.
void Start(Work work, float pause, bool useGenericAnimation);

} // namespace Family::SceneTransitioner
