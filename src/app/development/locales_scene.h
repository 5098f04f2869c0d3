#pragma once

#include "engine/scenes/scene.h"

namespace Glimmerax::App {

/// "DevLocales": the locale menu beside texts, a picture, a font and a sound that follow it.
Engine::SceneDefinition LocalesSceneDefinition();

} // namespace Glimmerax::App
