#pragma once

#include "engine/scenes/scene.h"

namespace Glimmerax::Algebra {

/// The scene "RuziVeze", in which levels are played. It needs a profile's context above it.
Engine::SceneDefinition PlaySceneDefinition();

} // namespace Glimmerax::Algebra
