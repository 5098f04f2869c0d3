#pragma once

#include "engine/scenes/scene.h"

namespace Glimmerax::App {

/// Starts the tour that photographs the game in every language.
Engine::SceneDefinition ScreenshotTourDefinition();
/// "LanguageSwitcher": the game as usual, but the L key changes its language.
Engine::SceneDefinition LanguageSwitcherDefinition();

} // namespace Glimmerax::App
