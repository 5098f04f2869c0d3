#pragma once

#include "foundation/scenes/scene_field.h"

namespace Glimmerax::SceneContexts {

/// Where a new scene's context goes, seen from the context that loads it.
enum class SceneContextRelationship { None, Child, Sibling };

struct SceneLoadOptions {
    /// Run on the new container before and after the scene's own installer.
    Engine::Container::Installer extraBindings;
    Engine::Container::Installer extraBindingsLate;
    /// Holds the new scene back while it answers false.
    std::function<bool()> allowActivation;
};

/// Loads scenes relative to one scene's context. A load finishes even when it unloads whoever asked for it.
class ISceneContextLoader {
public:
    using Loaded = Engine::Task<std::shared_ptr<ISceneContextLoader>>;

    virtual ~ISceneContextLoader() = default;
    /// False for the loader of the application's context.
    virtual Engine::Handle<Engine::Scene> Context() const = 0;
    /// Gives the new scene's loader. Under a parent, `Single` replaces only what lies below that parent. A load
    /// beside or below a context that has gone by the time the scene would come loads nothing and gives null.
    virtual Loaded LoadSceneAsync(std::string sceneName, Engine::LoadSceneMode mode,
                                  SceneContextRelationship relationship, SceneLoadOptions options = {}) = 0;
    /// Scenes whose contexts lie below it stay.
    virtual Engine::Task<> UnloadSceneAsync(const std::string& sceneName) = 0;

    Engine::SceneManager& Registry() const { return Engine::Scenes(); }
    bool IsLoaded(const std::string& sceneName) const { return static_cast<bool>(Registry().Find(sceneName)); }
    /// Loads as the own context or an ancestor would that has this name or contract.
    Engine::Task<> LoadSceneInAncestorContext(std::string ancestorContractOrSceneName, std::string sceneName,
                                              Engine::LoadSceneMode mode, SceneContextRelationship relationship,
                                              SceneLoadOptions options = {});
};

class SceneContextLoader : public ISceneContextLoader {
public:
    struct Settings {
        struct SceneSettings {
            SceneField scene;
            /// When set, the scene finds its parent by this contract, and is handed none.
            std::string parentContract;
        };

        /// The last entry for a scene holds.
        std::vector<SceneSettings> scenes;

        bool HasParentContract(const std::string& sceneName) const;
    };

    /// Gives this container, and each that is made below it from now on, a loader of its own. Each takes the nearest
    /// `Settings` that are bound, if any.
    static void Install(Engine::Container& container);

    SceneContextLoader(Engine::Scene& context, Settings settings);

    Engine::Handle<Engine::Scene> Context() const override { return m_context; }
    Loaded LoadSceneAsync(std::string sceneName, Engine::LoadSceneMode mode, SceneContextRelationship relationship,
                          SceneLoadOptions options = {}) override;
    Engine::Task<> UnloadSceneAsync(const std::string& sceneName) override { return Registry().Unload(sceneName); }

private:
    Engine::Handle<Engine::Scene> m_context;
    /// False for the application's context; a scene's loader outlives its scene.
    bool m_ofScene;
    Settings m_settings;
};

struct SceneContextSettingsInstaller {
    SceneContextLoader::Settings scenes;

    void InstallBindings(Engine::Container& container) const
    {
        container.BindInstance(std::make_shared<SceneContextLoader::Settings>(scenes));
    }
};

} // namespace Glimmerax::SceneContexts
