#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"

namespace Glimmerax::App {

/// "DevLocales": the locale menu beside texts, a picture, a font and a sound that follow it.
Engine::SceneDefinition LocalesSceneDefinition();
/// The showcase beside the menu.
Engine::ScreenContract ShowcaseContract();

} // namespace Glimmerax::App
