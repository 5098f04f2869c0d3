#pragma once

#include "foundation/scenes/commands.h"
#include "hosts/hosts.h"

#include <string>

namespace Hosts {

/// Enters the game as the profile whose family session starts.
class StartProfileCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;
};

/// Takes the player out of the game when the profile's session quits: the profile context goes, and with it the save
/// that it writes, and then the family's scene comes.
class LoadGameSettingsMenuCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;

    std::string sceneName = "BrimloFamilyGameMenu";
    Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single;
};

/// Starts the playing profile's game again from its save file, as it now stands on the disk: the profile context is
/// dropped without writing the store that it holds, which would put back what the file has just been given.
class ReloadProfileCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;
};

/// Quiets the game while a modal screen of the family host is up: the title page stops taking taps, and a game scene
/// fades to black and gives way to the title page. The game's after-close command gives the taps back.
class BeforeShowUIModalCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;
};

} // namespace Hosts
