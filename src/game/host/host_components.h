#pragma once

#include "engine/application.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/host/app_context_service_layer.h"

namespace Glimmerax::Algebra {

/// Replaces every loaded scene by another, as soon as it starts.
class SceneLoader : public Engine::Component {
public:
    explicit SceneLoader(std::string scene) : m_scene(std::move(scene)) {}

private:
    void Start() override
    {
        Engine::Application::Services().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
            m_scene, Engine::LoadSceneMode::Single, SceneContexts::SceneContextRelationship::None);
    }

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
