/*
 * Answers questions about the scene tree by following the parent links of the scenes' containers.
 * Nothing is stored, so an answer holds for the moment of the call.
 */
#include "foundation/scenes/scene_context_extensions.h"

namespace Glimmerax::SceneContexts::SceneContextExtensions {

using namespace Engine;

Handle<Scene> GetParentContext(const Scene& context)
{
    for (const auto& scene : Scenes().Loaded()) {
        if (&scene->GetContainer() == context.GetContainer().Parent())
            return scene;
    }
    // Reached when the parent container belongs to no loaded scene, as directly below the
    // application's context.
    return {};
}

std::vector<Handle<Scene>> GetAncestorContexts(const Scene& context)
{
    auto scenes = Scenes().Loaded();
    std::erase_if(scenes, [&](const auto& scene) { return !IsAncestorOf(*scene, context); });
    return scenes;
}

bool IsAncestorOf(const Scene& context, const Scene& candidate)
{
    // Starts at the parent, so a scene does not count as its own ancestor.
    for (const Container* above = candidate.GetContainer().Parent(); above; above = above->Parent()) {
        if (above == &context.GetContainer())
            return true;
    }
    return false;
}

bool IsAncestorOrContractScene(const Scene& context, const std::string& name)
{
    const auto& contracts = context.Definition().contractNames;
    return context.Name() == name || std::ranges::find(contracts, name) != contracts.end();
}

} // namespace Glimmerax::SceneContexts::SceneContextExtensions
