#include "app/scene_table.h"

#include "app/development/locales_scene.h"
#include "engine/scenes/scene_manager.h"

namespace Glimmerax::App {

void DefineScenes(Engine::SceneManager& scenes)
{
    scenes.Define(LocalesSceneDefinition());
}

} // namespace Glimmerax::App
