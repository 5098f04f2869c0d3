#include "app/program.h"

#include "app/scene_table.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"

namespace Glimmerax::App {

using namespace Engine;

void StartProgram(const std::string& scene)
{
    DefineScenes(Scenes());
    if (!scene.empty() && !Scenes().IsDefined(scene))
        throw ArgumentException{"There is no scene named " + scene};
    Application::Services().Initialize();
    if (!scene.empty())
        Scenes().Load({.name = scene});
}

} // namespace Glimmerax::App
