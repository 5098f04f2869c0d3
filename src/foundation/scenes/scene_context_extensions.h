#pragma once

#include "engine/scenes/scene_manager.h"

/// The tree that the contexts of the loaded scenes form. The application's context is its root, but no part of it.
namespace Glimmerax::SceneContexts::SceneContextExtensions {

Engine::Handle<Engine::Scene> GetParentContext(const Engine::Scene& context);
/// In load order, and so the outermost first.
std::vector<Engine::Handle<Engine::Scene>> GetAncestorContexts(const Engine::Scene& context);
bool IsAncestorOf(const Engine::Scene& context, const Engine::Scene& candidate);
/// Whether the scene, or one of its contracts, has that name.
bool IsAncestorOrContractScene(const Engine::Scene& context, const std::string& name);

} // namespace Glimmerax::SceneContexts::SceneContextExtensions
