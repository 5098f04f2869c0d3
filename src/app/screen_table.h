#pragma once

#include "engine/ui/controls.h"

namespace Glimmerax::App {

/// What every controller of the program asks of its screen. A new controller adds its contract here, so that the
/// test of the screens checks it.
std::vector<Engine::ScreenContract> ScreenContracts();

} // namespace Glimmerax::App
