#pragma once

#include "engine/scenes/scene_manager.h"

#include <string>

namespace Glimmerax::SceneContexts {

/// Names a scene in a settings record.
struct SceneField {
    std::string sceneName;

    /// False while the scene is not loaded.
    Engine::Handle<Engine::Scene> Scene() const { return Engine::Scenes().Find(sceneName); }
    operator std::string() const { return sceneName; }
    auto operator<=>(const SceneField&) const = default;
};

} // namespace Glimmerax::SceneContexts
