#pragma once

#include "app/command_line.h"
#include "foundation/platform/service_settings.h"

#include <string>

namespace Glimmerax::App {

/// Starts the program in the running engine, with the title page or the named scene, in the account host's login
/// or in the family host's entry.
/// The service settings are bound in the application's container for a host to read.
/// Throws, with a message for the user, when it cannot start.
void StartProgram(const std::string& scene = {}, ServiceSettings serviceSettings = {},
                  CommandLine::Host host = CommandLine::Host::Standalone, const std::string& loginMode = {});

} // namespace Glimmerax::App
