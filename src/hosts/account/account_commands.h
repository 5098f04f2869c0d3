#pragma once

#include "account/profiles/profile_session_command_manager.h"
#include "game/host/host_commands.h"
#include "hosts/hosts.h"

namespace Hosts {

/// Enters the game as the account profile whose session starts, in the language of the host's screens.
class ProfileSessionStartCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;

    Glimmerax::SceneContexts::SceneField profileContext{Glimmerax::Algebra::SceneNames::ProfileContext};
    Glimmerax::SceneContexts::SceneField scene{Glimmerax::Algebra::SceneNames::Title};
};

/// Starts the playing profile's progression afresh, writes it, and reloads its session.
class TessaroResetProgressionCommand : public Account::Profiles::ResetProgressionCommand {
public:
    /// Throws `InvalidOperationException` while nobody plays.
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;
};

} // namespace Hosts
