#pragma once

#include "foundation/platform/service_settings.h"
#include "platform/desktop.h"

#include <span>

namespace Glimmerax::App {

/// What the command line asks for. Folders that it does not name are empty.
struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion };
    /// What runs the game.
    enum class Host { Standalone, Account, Family };

    Action action = Action::Play;
    Platform::DesktopSettings desktop;
    /// Empty for the title page.
    std::string scene;
    /// Empty unless a file names them.
    ServiceSettings services;
    Host host = Host::Standalone;
    /// The account host's "full", "teacher" or "offline"; empty for the one that the services file implies.
    std::string loginMode;
};

/// Reads the files that it names, too. Throws `ArgumentException` with a line for the user.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

const char* HelpText();

/// "glimmerax" under $XDG_DATA_HOME, or under ~/.local/share.
std::filesystem::path DefaultDataFolder();

} // namespace Glimmerax::App
