#pragma once

#include "foundation/engine_names.h"

/// The only code that knows both the game and a host: the game's host layers, its subclasses of the hosts'
/// installers, the wiring of the commands that a host runs, and the adapters between them.
namespace Hosts {
namespace Engine = Glimmerax::Engine;
}
