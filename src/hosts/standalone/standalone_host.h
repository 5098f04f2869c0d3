#pragma once

#include "engine/tasks/task.h"
#include "game/app/app_context_scriptable_installer.h"
#include "hosts/hosts.h"

namespace Hosts {

/// The hosts that this program can run the game under, for the game's application installer.
Glimmerax::Algebra::AppContextScriptableInstaller::SuppliedHosts ProgramHosts();

/// Binds the game's view of a missing host: `DefaultServiceLayer`.
void InstallStandaloneLayer(Engine::Container& container);

/// How the game is entered when no host runs it.
struct StandaloneEntry {
    /// The first scene below the profile context.
    std::string landing;
    /// The id and nickname of the one player.
    std::string player;
    /// Runs on the profile context's container once its own services are bound, before the landing scene loads.
    Engine::Container::Installer prepare;
};

/// Enters the game as the one player, who needs no sign-in and is made here. It ends in the landing scene.
Engine::Task<> EnterStandalone(StandaloneEntry entry);

} // namespace Hosts
