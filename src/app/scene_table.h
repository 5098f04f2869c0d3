#pragma once

namespace Glimmerax::Engine {
class SceneManager;
}

namespace Glimmerax::App {

/// Makes every scene of the program known by its name.
void DefineScenes(Engine::SceneManager& scenes);

} // namespace Glimmerax::App
