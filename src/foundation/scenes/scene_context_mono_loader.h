#pragma once

#include "foundation/scenes/scene_context_loader.h"
#include "foundation/transitions/transitioner.h"

namespace Glimmerax::SceneContexts {

/// Plays before a scene is loaded.
class ISceneLoaderAnimation {
public:
    virtual ~ISceneLoaderAnimation() = default;
    virtual Engine::Task<> Animate() = 0;
};

/// Loads one scene, by itself or when told to. Failures are logged, and never leave the screen covered.
class SceneContextMonoLoader : public Engine::Component {
public:
    enum class LoadEvent { Never, Awake, Start, EscapeReleased };

    struct Settings {
        /// Loads between the intro and the outro of the container's transitioner.
        bool transitionEnabled = false;
        LoadEvent loadOnEvent = LoadEvent::Never;
        SceneField sceneToLoad;
        Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single;
        SceneContextRelationship relationship = SceneContextRelationship::Child;
        /// When set, the load is made from the ancestor of that name.
        std::string ancestorContextContractOrSceneName;
        Engine::Container::Installer extraBindings;
    };

    /// Settings that are bound in the container hold over the given ones.
    SceneContextMonoLoader(Engine::Container& container, Settings configured);

    void Load() { LoadAsync(); }
    Engine::Task<> LoadAsync();
    bool IsLoaded() const { return m_isLoaded; }

    Settings settings;

private:
    void Awake() override;
    void Start() override;
    void Update() override;

    /// What a load needs, kept alive through a load that replaces the component's own scene.
    struct Services {
        std::shared_ptr<ISceneContextLoader> loader;
        std::shared_ptr<Transitions::ITransitioner> transitioner;
        std::shared_ptr<ISceneLoaderAnimation> animation;
    };
    static Engine::Task<> Run(Engine::TaskScope&, Engine::Handle<SceneContextMonoLoader> self, Settings settings,
                              Services services);
    static Engine::Task<> CoverAndLoad(Settings settings, Services services);

    Services m_services;
    std::optional<Engine::Task<>> m_running;
    bool m_isLoaded = false;
};

} // namespace Glimmerax::SceneContexts
