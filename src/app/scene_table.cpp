#include "app/scene_table.h"

#include "engine/scenes/scene_manager.h"

namespace Glimmerax::App {

void DefineScenes([[maybe_unused]] Engine::SceneManager& scenes) {}

} // namespace Glimmerax::App
