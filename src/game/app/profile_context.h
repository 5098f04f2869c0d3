#pragma once

#include "engine/scenes/scene.h"
#include "game/scene_names.h"
#include "profiles/model/profile.h"

namespace Glimmerax::Algebra {

class IAppContextServiceLayer;

/// One player's stay in the game. Its scene shows nothing: it holds the profile's store and progression, and every
/// screen of the game is loaded below it. Whoever loads it binds the `IProfile`.
class ProfileContext {
public:
    static constexpr const char* Contract = "Profile";

    static Engine::SceneDefinition Definition();
    /// A screen of the game: it lies below the profile context, and becomes the active scene when it is loaded.
    static Engine::SceneDefinition GameScene(std::string name, std::function<void(Engine::Scene&)> build);

    /// Null while nobody plays.
    static ProfileContext* Instance();
    static IAppContextServiceLayer& AppContextService();

    explicit ProfileContext(std::shared_ptr<Brimlo::Profiles::IProfile> profile);
    ~ProfileContext();

    Brimlo::Profiles::IProfile& Profile() const { return *m_profile; }

    /// The id of the level that the play scene opens with.
    std::optional<std::string> LevelToLoad;

private:
    static void InstallBindings(Engine::Container& container);

    std::shared_ptr<Brimlo::Profiles::IProfile> m_profile;
    Engine::Subscription m_sceneLoaded;
};

} // namespace Glimmerax::Algebra
