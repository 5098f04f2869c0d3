#pragma once

#include <string>

namespace Glimmerax::App {

/// Starts the program in the running engine, with the title page or the named scene.
/// Throws, with a message for the user, when it cannot start.
void StartProgram(const std::string& scene = {});

} // namespace Glimmerax::App
