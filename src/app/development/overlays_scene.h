#pragma once

#include "engine/scenes/scene.h"

namespace Glimmerax::App {

/// "DevOverlays": a button for each kind of dialog, for the spinner, and for each transition.
Engine::SceneDefinition OverlaysSceneDefinition();

} // namespace Glimmerax::App
