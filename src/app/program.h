#pragma once

#include "foundation/platform/service_settings.h"

#include <string>

namespace Glimmerax::App {

/// Starts the program in the running engine, with the title page or the named scene. The service settings are
/// bound in the application's container for a host to read.
/// Throws, with a message for the user, when it cannot start.
void StartProgram(const std::string& scene = {}, ServiceSettings serviceSettings = {});

} // namespace Glimmerax::App
