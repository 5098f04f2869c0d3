#pragma once

#include "engine/scenes/scene_manager.h"
#include "game/host/app_context_service_layer.h"

namespace Glimmerax::Algebra {

/// Replaces every loaded scene by another, as soon as it starts.
class SceneLoader : public Engine::Component {
public:
    explicit SceneLoader(std::string scene) : m_scene(std::move(scene)) {}

private:
    void Start() override { Engine::Scenes().Load({.name = m_scene}); }

    std::string m_scene;
};

/// Shows its object only under a host that has a menu for the profile session.
class ProfileSessionMenuVisibilityComponent : public Engine::Component {
public:
    explicit ProfileSessionMenuVisibilityComponent(const IAppContextServiceLayer& host) : m_host(host) {}

private:
    void Start() override { Object().SetActive(m_host.CanShowProfileSessionMenu()); }

    const IAppContextServiceLayer& m_host;
};

} // namespace Glimmerax::Algebra
