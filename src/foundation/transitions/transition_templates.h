#pragma once

#include "engine/ui/controls.h"
#include "foundation/transitions/transitioner.h"

namespace Glimmerax::Transitions {

/// Puts a transitioner, with all that it shows, on an empty object.
using TransitionerTemplate = std::function<MonoTransitioner&(Engine::SceneObject&)>;

/// The transitions that come with the program, by the path under which settings name them.
namespace TransitionTemplates {

/// Night falls, and lifts again.
inline constexpr const char* Fade = "Transitions/Fade";
/// Two banks of cloud close, and part again.
inline constexpr const char* Clouds = "Transitions/Clouds";
/// The number creatures. Unlike the others they hide dialogs too, so the work behind them must not ask anything.
inline constexpr const char* Wall = "Transitions/TumbixWall";

/// Empty for an unknown path.
TransitionerTemplate Find(std::string_view resourcePath);
/// What the templates take of their screens.
std::vector<Engine::ScreenContract> Contracts();

} // namespace TransitionTemplates
} // namespace Glimmerax::Transitions
