#pragma once

#include <string>

namespace Glimmerax::App {

/// Starts the game without a host: the one player "auto" enters the title page, or the named scene.
void StartStandalone(const std::string& scene);

} // namespace Glimmerax::App
