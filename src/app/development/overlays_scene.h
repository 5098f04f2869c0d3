#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"

namespace Glimmerax::App {

/// "DevOverlays": a button for each kind of dialog, for the spinner, and for each transition.
Engine::SceneDefinition OverlaysSceneDefinition();
Engine::ScreenContract OverlayGalleryContract();

} // namespace Glimmerax::App
