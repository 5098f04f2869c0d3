#pragma once

#include "foundation/scenes/commands.h"
#include "foundation/scenes/scene_field.h"
#include "game/app/profile_context.h"

/// What the game asks a host to run at its set moments. None heeds a cancellation or reports progress.
namespace Glimmerax::Algebra {

/// Enters the game at the start of a profile session: the profile context, and the landing scene below it. It is the
/// one way into the game, for every host, and finishes even though it unloads whoever ran it.
class StartGameCommand : public Commands::CommandScriptableObject {
public:
    /// How the profile context is loaded.
    struct Parameters {
        Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single;
        /// Binds the `IProfile` who plays, unless the application's context does.
        Engine::Container::Installer extraBindings;
        /// Runs on the profile context's container after its own bindings.
        Engine::Container::Installer extraBindingsLate;
    };

    Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Commands::Progress progress = {}) override;

    SceneContexts::SceneField profileContext{SceneNames::ProfileContext};
    SceneContexts::SceneField landing{SceneNames::Title};
    Parameters parameters;
};

/// Gives the title page its buttons back when the host's modal screen has closed.
class AfterCloseUIModalCommand : public Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Commands::Progress progress = {}) override;
};

/// Empties the preference file of earlier versions. The profiles' saves are the host's to remove.
class ClearGameDataCommand : public Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Commands::Progress progress = {}) override;
};

} // namespace Glimmerax::Algebra
